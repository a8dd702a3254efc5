// SPDX-License-Identifier: MIT
#include "tests/tables/tables_fixture.h"

#include "core/fvek.h"
#include "core/processing_log.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "import/read_project.h"
#include "platform/runtime/ansi_file.h"
#include "tables/read_tables.h"
#include "tables/write_tables.h"

#include <QDirIterator>
#include <algorithm>
#include <utility>

namespace tablestest
{

// The first loop judges every moved field: one named by an edit is checked against its stored
// text, any other goes through the folder's cleaning rules. The second loop works from the edits
// instead, because an edit that moved nothing has no entry in moved and the first loop would not
// notice it.
QStringList MovedBesides(const QStringList& moved, const QList<Edit>& edits)
{
    QStringList other;
    for (const QString& change : moved) {
        // Each entry reads "name: before -> after". The name ends at the first ": " and the rest
        // is kept whole, so a value that itself contains ": " is not cut.
        const QString name = change.section(QStringLiteral(": "), 0, 0);
        const QString values = change.section(QStringLiteral(": "), 1);
        QString was = values.section(QStringLiteral(" -> "), 0, 0);
        const QString is = values.section(QStringLiteral(" -> "), 1);
        const auto edit =
            std::find_if(edits.begin(), edits.end(), [&](const Edit& e) { return name == QLatin1String(e.changed); });
        // An edited field is dropped from the result even when its value is wrong, since the
        // expectation has already reported it.
        if (edit != edits.end()) {
            EXPECT_EQ(is, QString::fromUtf8(edit->stored)) << edit->changed;
            continue;
        }
        was.replace(QLatin1Char(';'), QLatin1Char('-'));
        // Two cleaned forms pass: quotes kept, as a;b "c" giving a-b "c", or every quote turned
        // into " in", as 6" x 2; giving 6 in x 2-. The replace works on a copy because
        // QString::replace changes the string it is called on.
        if (is != was && is != QString(was).replace(QLatin1Char('"'), QStringLiteral(" in")))
            other << change;
    }
    for (const Edit& e : edits)
        EXPECT_EQ(std::count_if(moved.begin(), moved.end(),
                                [&](const QString& c) {
                                    // The ": " after the name keeps a field from also counting
                                    // fields whose longer names begin with it.
                                    return c.startsWith(QString::fromLatin1(e.changed) + QStringLiteral(": "));
                                }),
                  1)
            << e.changed << " did not move";
    return other;
}

// Every function and parameter named must exist in the system, as the lookups are dereferenced
// unchecked. The system must outlive this object, whose destructor calls back into it.
ReversedLayouts::ReversedLayouts(sapsim::System& system, const QList<QPair<QString, QString>>& parameters)
    : system_(system)
{
    for (const auto& [function, parameter] : parameters) {
        const sapgui::LayoutPtr layout = system.FindInterface(function)->Find(parameter)->layout;
        // The fields are copied and reversed into a new Layout of the same name. The original
        // object stays untouched and is kept for Restore.
        QVector<sapgui::FieldDef> fields = layout->fields();
        std::reverse(fields.begin(), fields.end());
        system.UseLayout(function, parameter, std::make_shared<sapgui::Layout>(layout->name(), fields));
        originals_.append({function, parameter, layout});
    }
}

void ReversedLayouts::Restore()
{
    // The exchange empties originals_ before the loop, so the destructor finds nothing to do after
    // an explicit Restore and cannot overwrite a layout set in between.
    for (const Original& o : std::exchange(originals_, {}))
        system_.UseLayout(o.function, o.parameter, o.layout);
}

TablesFixture::TablesFixture(coretest::TestAppOptions options) : t(options)
{
    // EXPECT and not ASSERT: GoogleTest's fatal assertions return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(t.LogOn());
    App& a = t.app;
    a.startup.gListSep = QStringLiteral(";");
    a.startup.gListSepMark = QStringLiteral(";_");
    a.settings.OptEN = true;
    a.settings.OptELNew = true;
    a.settings.OptELMed = true;
    // The installation ships an empty log, which a new log deletes first.
    rt::WriteAnsiLines(ErrorLogPath(a), {});
    root = t.folder.File(QStringLiteral("Tables"));
    QDir().mkpath(root);
    a.settings.FolderTable = root;
}

// The project number goes into the settings first, as the read functions are given only the app. A
// failed ASSERT ends this function alone; the caller carries on with whatever memory holds by
// then.
void TablesFixture::ReadFromSap(const QString& project)
{
    App& a = t.app;
    a.settings.Project = project;
    ASSERT_EQ(ReadProjectDefinition(a), 1);
    ASSERT_GT(ReadWbs(a), 0);
    a.transfer.gNetworkCount = ReadProjectNetworks(a);
    ReadComponents(a);
}

// The folder's name comes from settings.Project, so a project must have been read or set before.
// FolderTable stays on folderRoot afterwards.
QString TablesFixture::WriteFolder(const QString& folderRoot, const QString& mode)
{
    App& a = t.app;
    a.settings.FolderTable = folderRoot;
    const QString folder = tables::ProjectFolderPath(folderRoot, a.settings.Project);
    QDir().mkpath(folder);
    tables::WriteTables(a, mode);
    return folder;
}

bool TablesFixture::ReadFolder(const QString& folder)
{
    App& a = t.app;
    // Here FolderTable is the project folder itself, not the root above it as in WriteFolder, and
    // the project number is taken from the folder's last path component.
    a.settings.FolderTable = folder;
    a.settings.Project = QDir(folder).dirName();
    TickAllTables();
    return tables::ReadProjectTables(a);
}

void TablesFixture::TypeTexts(bool asReadBack)
{
    ProjectTables& tables = t.app.tables;
    // Both rules meet in this text: the semicolon becomes "-" and each quote " in", so fase "2"
    // comes back as fase, two spaces, in2 in: one space was typed, the other belongs to the
    // replacement. The WBS field below keeps its quotes and loses only the separator.
    tables.gEProjectDefinition->SetValue(QStringLiteral("DESCRIPTION"), asReadBack
                                                                            ? QStringLiteral("Ampliação- fase  in2 in")
                                                                            : QStringLiteral("Ampliação; fase \"2\""));
    tables.gEWbsElementTable->SetValue(2, QStringLiteral("USER_FIELD_CHAR20_1"),
                                       asReadBack ? QStringLiteral("a-b \"c\"") : QStringLiteral("a;b \"c\""));
    tables.gENetwork->SetValue(1, QStringLiteral("SHORT_TEXT"),
                               asReadBack ? QStringLiteral("Rede 6 in x 2-") : QStringLiteral("Rede 6\" x 2;"));
}

// The separator and its mark change together, the mark being the separator plus "_". SetField and
// AppendCopy split lines at ";" whatever is set here, so they suit only folders written with the
// default.
void TablesFixture::UseSeparator(const QString& separator)
{
    t.app.startup.gListSep = separator;
    t.app.startup.gListSepMark = separator + QLatin1Char('_');
}

QString TablesFixture::Status()
{
    return t.app.fvek().StatusBar1.Panels(1).Text();
}

QString TablesFixture::ImportTablesFromTheMenu(const QString& project)
{
    // The answers to both dialogs are queued before the click, because the menu item opens them
    // while UserClick is still running.
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [project](fexpimp& d) {
        d.cbprojeto.SetText(project);
        d.cok.UserClick();
    });
    t.script.dialogs.Choose(root + QStringLiteral("/any.csv"));
    EXPECT_TRUE(t.app.fvek().mimportartabelas.UserClick());
    return tables::ProjectFolderPath(root, project);
}

void TablesFixture::TickAllTables(bool on)
{
    Settings& s = t.app.settings;
    s.TWbsH = s.TWbs = s.TWbsM = s.TNet = s.TAct = s.TActE = s.TActM = s.TRel = on;
}

int TablesFixture::Created()
{
    const LogState& l = t.app.log;
    return l.gWbsCreated + l.gWbsMilestonesCreated + l.gNetworksCreated + l.gActivitiesCreated +
           l.gActivityElementsCreated + l.gActivityMilestonesCreated + l.gRelationsCreated;
}

QString TablesFixture::MemoryText()
{
    using namespace tables;
    App& a = t.app;
    QString text;
    const FileFormat& pd = Format(FolderFile::ProjectDefinition);
    text += QStringLiteral("[ProjectDefinition]\n");
    // The project definition is a single structure, not a table, so it is written as name=value
    // lines and left out of the loop below.
    for (int c = 0; c < pd.readColumns; ++c)
        text += pd.columns[c] + QLatin1Char('=') + CellText(a.tables.gEProjectDefinition->Value(pd.columns[c])) +
                QLatin1Char('\n');
    for (FolderFile file : AllFiles()) {
        const FileFormat& f = Format(file);
        if (f.readColumns == 0 || file == FolderFile::SystemClient || file == FolderFile::ProjectDefinition)
            continue;
        const sapgui::TablePtr& table = MemoryTable(a, file);
        text += QLatin1Char('[') + f.table + QStringLiteral("]\n");
        // Rows count from 1, columns from 0. A table that is null gives its heading and no rows.
        for (int r = 1; table && r <= table->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < f.readColumns; ++c)
                cells << CellText(table->Value(r, f.columns[c]));
            text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

// Unlike MemoryText this takes every field of each layout, not just the columns a folder carries,
// so it also shows side effects outside the folder's columns.
QMap<QString, QString> TablesFixture::GetinfoFields(const QString& project)
{
    using namespace tables;
    ReadFromSap(project);
    QMap<QString, QString> fields;
    App& a = t.app;
    const sapgui::Structure& definition = *a.tables.gEProjectDefinition;
    for (int c = 0; c < definition.layout().size(); ++c)
        fields.insert(QStringLiteral("ProjectDefinition ") + definition.layout().field(c).name, definition.Cell(c));
    for (FolderFile file : AllFiles()) {
        if (file == FolderFile::SystemClient || file == FolderFile::ProjectDefinition)
            continue;
        const sapgui::TablePtr& table = MemoryTable(a, file);
        for (int r = 1; table && r <= table->RowCount(); ++r)
            for (int c = 0; c < table->layout().size(); ++c)
                fields.insert(
                    QStringLiteral("%1 %2 %3").arg(Format(file).table).arg(r).arg(table->layout().field(c).name),
                    table->Cell(r, c));
    }
    return fields;
}

QStringList TablesFixture::Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        const QString was = before.value(name, QStringLiteral("<none>"));
        const QString is = after.value(name, QStringLiteral("<none>"));
        if (was != is)
            changed << name + QStringLiteral(": ") + was + QStringLiteral(" -> ") + is;
    }
    return changed;
}

namespace
{

// Line row of lines with the field of column set to value.
QString WithField(tables::FolderFile file, const QStringList& lines, int row, const QString& column,
                  const QString& value)
{
    // This only records the failure; the guards below keep a bad row or column from indexing
    // outside the lists. An unknown column leaves the line as it was.
    EXPECT_LT(row, lines.size());
    QStringList fields = row < lines.size() ? lines[row].split(QLatin1Char(';')) : QStringList();
    const qsizetype c = tables::Format(file).columns.indexOf(column);
    EXPECT_GE(c, 0) << column.toStdString();
    if (c >= 0 && c < fields.size())
        fields[c] = value;
    return fields.join(QLatin1Char(';'));
}

} // namespace

void TablesFixture::SetField(const QString& folder, tables::FolderFile file, int row, const QString& column,
                             const QString& value)
{
    const QString path = tables::FolderFilePath(folder, file);
    QStringList lines = rt::ReadAnsiLines(path);
    // Index 0 is the header line, which is why data rows count from 1 and row can be used as the
    // index directly.
    ASSERT_LT(row, lines.size()) << path.toStdString();
    lines[row] = WithField(file, lines, row, column, value);
    rt::WriteAnsiLines(path, lines);
}

void TablesFixture::AppendCopy(const QString& folder, tables::FolderFile file, int row, const QString& column,
                               const QString& value)
{
    const QString path = tables::FolderFilePath(folder, file);
    QStringList lines = rt::ReadAnsiLines(path);
    ASSERT_LT(row, lines.size()) << path.toStdString();
    lines << WithField(file, lines, row, column, value);
    rt::WriteAnsiLines(path, lines);
}

void TablesFixture::ImportNetworkFromTheMenu(const QString& network)
{
    t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [network](fimportnet& d) {
        if (!network.isEmpty()) {
            d.Option1.UserClick();
            d.Text1.SetText(network);
            // The same number in both boxes makes a range of one network.
            d.Text2.SetText(network);
        }
        d.CUpdate.UserClick();
        int index = 0;
        QStringList items;
        for (int i = 0; i < d.List1.ListCount(); ++i)
            items << d.List1.List(i);
        // Stops at the first entry that begins with the number. If none does, index ends at
        // items.size(), one past the last entry, and the click's failure message prints the list.
        // With no network given it stays 0, the first entry.
        while (!network.isEmpty() && index < items.size() && !items[index].startsWith(network))
            ++index;
        EXPECT_TRUE(d.List1.UserClick(index)) << items.join(QLatin1Char('\n')).toStdString();
        d.cok.UserClick();
    });
    t.script.dialogs.Choose(root + QStringLiteral("/any.csv"));
    ASSERT_TRUE(t.app.fvek().mimportarnetworktable.UserClick());
}

bool TablesFixture::ExportTablesFromTheMenu(const QString& file, const QString& project)
{
    t.script.dialogs.Choose(file);
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [project](fexpimp& d) {
        if (!project.isEmpty())
            d.cbprojeto.SetText(project);
        d.cok.UserClick();
    });
    return t.app.fvek().mexportartabelas.UserClick();
}

std::shared_ptr<sapsim::System> TablesFixture::AddQas()
{
    const sapsim::SeedSettings& demo = t.sap->demo;
    // The user and password are those of the demo system, and QueueQasLogon changes only the
    // system and the client in the logon data.
    std::shared_ptr<sapsim::System> qas = t.sap->host.AddSystem(kQas, QStringLiteral("200"), demo.user, demo.password);
    qas->SetRecording(true);
    return qas;
}

void TablesFixture::QueueQasLogon()
{
    t.QueueLogon([](sapgui::LogonData& d) {
        d.system = kQas.description;
        d.systemId = kQas.systemId;
        d.client = QStringLiteral("200");
    });
}

// AddQas has to come first, so that there is a system to log on to. The two message box answers
// must stay in this order: OK for the notice, then Yes.
bool TablesFixture::TransferToQasFromTheMenu(const QString& project)
{
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [project](fexpimp& d) {
        d.cbprojeto.SetText(project);
        d.cok.UserClick();
    });
    t.script.msgbox.Answer(ui::vbOK); // the notice
    QueueQasLogon();
    t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
    return t.app.fvek().mtransferir.UserClick();
}

// Pass the number of calls recorded before the action: with n = 5 and 8 calls, those at indexes 5
// to 7 are examined. It reads the fixture's first system, not the one from AddQas.
QStringList TablesFixture::MaintainCallsSince(qsizetype n) const
{
    QStringList names;
    const QList<sapsim::RecordedCall>& calls = t.sap->system->calls();
    for (qsizetype c = n; c < calls.size(); ++c)
        if (calls[c].name.endsWith(QLatin1String(".Maintain")))
            names << calls[c].name;
    return names;
}

QMap<QString, QByteArray> TablesFixture::FolderBytes(const QString& folder)
{
    // The namespace is needed: an unqualified FolderBytes would find this member and call itself
    // without end.
    return testsupport::FolderBytes(folder);
}

} // namespace tablestest
