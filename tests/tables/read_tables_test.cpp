// SPDX-License-Identifier: MIT
// Reading a project folder back: the round trips through memory and folder, the reader's failures, and a
// folder that a spreadsheet program opened and saved again.

#include "core/fvek.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapsim/ps_generator.h"
#include "tables/read_tables.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace tablestest
{
namespace
{

using tables::FolderFile;

// The writer cleans ";" and the double quote out of free texts (the demo project has both); they do not
// come back.
QString Cleaned(QString memory)
{
    // The text is taken by value, so the caller's copy stays as it is. For example, 6" pipe;x
    // becomes 6 in pipe-x.
    return memory.replace(QLatin1Char(';'), QLatin1Char('-')).replace(QLatin1Char('"'), QStringLiteral(" in"));
}

// The same for the descriptions held in memory.
void CleanDescriptions(ProjectTables& t)
{
    // A table pointer may be null, which the loop condition checks before it asks for the row
    // count. Rows count from 1, so the last one is RowCount() itself.
    for (const sapgui::TablePtr* table : {&t.gEWbsElementTable, &t.gEWbsMilestoneTable, &t.gEActivityTable,
                                          &t.gEActivityElement, &t.gEActivityMilestone})
        for (int r = 1; *table && r <= (*table)->RowCount(); ++r)
            (*table)->SetValue(r, QStringLiteral("DESCRIPTION"),
                               Cleaned((*table)->Value(r, QStringLiteral("DESCRIPTION")).toString()));
}

class ReadTables : public ::testing::Test
{
  protected:
    // Memory -> folder -> memory gives the same tables; folder -> memory -> folder the same bytes.
    void RoundTrip(const QString& project)
    {
        f.ReadFromSap(project);
        // The dump has to be taken now, because ReadFolder below replaces the tables in memory.
        const QString fromSap = f.MemoryText();
        const QString first = f.WriteFolder(f.root);
        ASSERT_TRUE(f.ReadFolder(first));
        EXPECT_EQ(f.app().fvek().StatusBar1.Panels(1).Text(), QStringLiteral("Reading Tables...OK"));
        // The whole dump is cleaned, not just the descriptions, so a ";" or a double quote in any
        // other text is expected back in its cleaned form too.
        EXPECT_EQ(f.MemoryText(), Cleaned(fromSap));
        // The second writing goes to another root, so the first folder stays untouched for the
        // comparison.
        const QString again = f.t.folder.File(QStringLiteral("Again"));
        QDir().mkpath(again);
        const QString second = f.WriteFolder(again);
        // Components are written for the user and never read back.
        auto before = TablesFixture::FolderBytes(first);
        // After a reading the component table is empty, and an empty table gets no file in a new
        // folder. The second folder therefore lacks Component.csv, and the first set has to drop
        // it before the two can be equal.
        before.remove(QStringLiteral("Component.csv"));
        EXPECT_EQ(TablesFixture::FolderBytes(second), before);
    }

    TablesFixture f;
};

// Besides the tables, the reading has to bring the project description into the settings, where
// the program keeps its own copy.
TEST_F(ReadTables, DemoProjectRoundTrips)
{
    RoundTrip(QStringLiteral("VK-1000"));
    EXPECT_EQ(f.app().settings.ProjDesc, f.app().tables.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")));
}

TEST_F(ReadTables, GeneratedProjectRoundTrips)
{
    // GenerateProject returns an empty string on success, so on a failure the assertion prints the
    // text it returned.
    ASSERT_EQ(sapsim::GenerateProject(f.system(), QStringLiteral("100"), QStringLiteral("GEN-1"), 300, 400), QString());
    RoundTrip(QStringLiteral("GEN-1"));
}

// Calls ReadProjectTables directly with a single box ticked. The tables were full from the SAP
// reading, so zero rows show that the reading empties an unticked table instead of leaving old
// rows in it.
TEST_F(ReadTables, OnlyTheTickedTablesAreRead)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    App& app = f.app();
    // All boxes are cleared first, so that TRel is the one that is on.
    f.TickAllTables(false);
    app.settings.TRel = true;
    app.settings.FolderTable = folder;
    ASSERT_TRUE(tables::ReadProjectTables(app));
    EXPECT_EQ(app.tables.gEWbsElementTable->RowCount(), 0);
    EXPECT_GT(app.tables.gERelation->RowCount(), 0);
    EXPECT_EQ(app.tables.gEComponent->RowCount(), 0);
    // The tables of the WBS change are read whatever the boxes say.
    app.tablesState.gChangeMode = QStringLiteral("Excel");
    // The boxes are the same as before and just the change mode differs, so the WBS rows that now
    // appear come from the mode alone.
    ASSERT_TRUE(tables::ReadProjectTables(app));
    EXPECT_GT(app.tables.gEWbsElementTable->RowCount(), 0);
}

// Replaces one line (1-based) of a file, or appends when line is past the end.
void EditLine(const QString& path, int line, const std::function<QString(QString)>& edit)
{
    QStringList lines = rt::ReadAnsiLines(path);
    while (lines.size() < line)
        lines << QString();
    lines[line - 1] = edit(lines[line - 1]);
    rt::WriteAnsiLines(path, lines);
}

// The bytes go to the end exactly as given, without a line end. A written table file ends in CR
// LF, so they start a new line, which lets a test leave a last line unfinished or use other line
// ends.
void AppendRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// Each case edits one file of a fresh copy of the folder. Cases with a message run through Tables
// > Export and have to stop before any maintain call; cases with an empty message have to read
// without a single box.
TEST_F(ReadTables, FailuresNameFileAndLineAndTheReadingStops)
{
    struct Case {
        const char* name;
        FolderFile file;
        std::function<void(const QString& path)> edit;
        // The text is compared as the start of what follows "The tables could not be read: ", so
        // it may end before the full message does, as the one for the date does.
        const char* message; // empty: the reading succeeds
    };
    const Case cases[] = {
        {"wrong separator", FolderFile::WbsElement,
         [](const QString& p) {
             QStringList lines = rt::ReadAnsiLines(p);
             for (QString& l : lines)
                 l.replace(QLatin1Char(';'), QLatin1Char(','));
             rt::WriteAnsiLines(p, lines);
         },
         "WbsElement.csv, line 1: the header is not the list of the 44 columns of WbsElement separated by \";\""},
        {"too many fields", FolderFile::Relation,
         [](const QString& p) { EditLine(p, 3, [](QString l) { return l + ";x"; }); },
         "Relation.csv, line 3: 11 fields where the header has 10"},
        {"too few fields", FolderFile::Activity,
         [](const QString& p) { EditLine(p, 2, [](QString l) { return l.left(l.lastIndexOf(QLatin1Char(';'))); }); },
         "Activity.csv, line 2: 64 fields where the header has 65"},
        {"short trailing line", FolderFile::Network, [](const QString& p) { AppendRaw(p, "_4711;PS01"); },
         "Network.csv, line 5: 2 fields where the header has 12"},
        {"value SAP refuses", FolderFile::ProjectDefinition,
         [](const QString& p) {
             EditLine(p, 2,
                      [](QString l) { return l.replace(QStringLiteral("20260105"), QStringLiteral("2026-99-99")); });
         },
         "ProjectDefinition.csv, line 2: Start \"2026-99-99\""},
        {"no header", FolderFile::WbsHierarchie, [](const QString& p) { rt::WriteAnsiLines(p, {}); },
         "WbsHierarchie.csv: the file has no header line"},
        {"blank trailing line", FolderFile::Relation, [](const QString& p) { AppendRaw(p, "\r\n  \r\n"); }, ""},
        {"header in another case", FolderFile::WbsElement,
         [](const QString& p) { EditLine(p, 1, [](QString l) { return l.toLower(); }); }, ""},
        {"header only", FolderFile::WbsMilestone,
         [](const QString& p) { rt::WriteAnsiLines(p, {rt::ReadAnsiLines(p).first()}); }, ""},
        {"missing file", FolderFile::ActivityMilestone, [](const QString& p) { QFile::remove(p); }, ""},
    };
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString written = f.WriteFolder(f.root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name makes a folder of its own, and VK-1000 stays the last component because
        // the folder carries the project's name.
        const QString folder =
            f.t.folder.File(QStringLiteral("Cases/") + QString::fromLatin1(c.name) + QStringLiteral("/VK-1000"));
        QDir().mkpath(folder);
        // Copying from the untouched first writing keeps the edits from adding up: each case has
        // one changed file and the rest as written.
        for (const QString& name : QDir(written).entryList(QDir::Files))
            QFile::copy(written + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
        c.edit(tables::FolderFilePath(folder, c.file));
        const qsizetype boxes = f.t.script.msgbox.prompts().size();
        if (!*c.message) {
            EXPECT_TRUE(f.ReadFolder(folder));
            // Success also means silence: a blank last line, a header in lower case or a missing
            // file brings up no box.
            EXPECT_EQ(f.t.script.msgbox.prompts().size(), boxes);
            continue;
        }
        // A failing file stops the Tables export before anything is sent.
        const qsizetype calls = f.system().calls().size();
        // A file whose box is off would not be read, and the error planted in it would go
        // unnoticed.
        f.TickAllTables();
        f.t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(f.ExportTablesFromTheMenu(tables::FolderFilePath(folder, c.file)));
        // Exactly one box more than before: the reading reports the first failure and the export
        // adds no message of its own.
        ASSERT_EQ(f.t.script.msgbox.prompts().size(), boxes + 1);
        EXPECT_TRUE(f.t.script.msgbox.texts().last().startsWith(QStringLiteral("The tables could not be read: ") +
                                                                QString::fromUtf8(c.message)))
            << f.t.script.msgbox.texts().last().toStdString();
        EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
    }
}

// A spreadsheet saves its empty rows as lines of bare separators; they are blank lines, not empty rows
// that an export would try to create.
TEST_F(ReadTables, LinesOfBareSeparatorsAreBlankLines)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString read = f.MemoryText();
    const QString relation = tables::FolderFilePath(folder, FolderFile::Relation);
    EditLine(relation, 3, [](QString l) { return l + QStringLiteral("\r\n;;;;;;;;;"); });
    // The second line has three separators and a space, that is four fields where the header has
    // ten. It still counts as blank, so blankness has to be decided before the fields are counted.
    AppendRaw(relation, ";;;;;;;;;\r\n; ;;\r\n");
    AppendRaw(tables::FolderFilePath(folder, FolderFile::WbsMilestone), QByteArray(19, ';') + "\n");
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(f.MemoryText(), read);
}

// Fields a spreadsheet quoted hold the separator, doubled quotes and the code page's own letters; lines
// may end in CR LF, LF or a lone CR.
TEST_F(ReadTables, QuotedFieldsAndEveryLineEndReadAsTheirText)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString read = f.MemoryText();
    // The file is opened without text mode, so the bytes come as they are. It has to be closed
    // before it is opened again, since opening an open QFile fails. CR LF pairs alone are
    // replaced.
    auto replaceLineEnds = [](const QString& path, const QByteArray& end) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        bytes.replace("\r\n", end);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // One file gets a lone CR and another a lone LF while the rest keep CR LF, so one folder holds
    // all three line ends in a single reading.
    replaceLineEnds(tables::FolderFilePath(folder, FolderFile::Relation), "\r");
    replaceLineEnds(tables::FolderFilePath(folder, FolderFile::Activity), "\n");
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(f.MemoryText(), read);

    const QString wbs = tables::FolderFilePath(folder, FolderFile::WbsElement);
    const qsizetype description = tables::Format(FolderFile::WbsElement).columns.indexOf(QStringLiteral("Description"));
    // indexOf gives -1 for a missing column, which would be an invalid index into the fields
    // below.
    ASSERT_GE(description, 0);
    const QString original = rt::ReadAnsiLines(wbs).at(1);
    // The third case fixes what happens to text after a closing quote: the quotes go and the rest
    // is joined on, so "Tank" and pipe reads as Tank and pipe.
    const struct {
        const char* field;
        const char* text; // null: the line is refused
    } cases[] = {
        {"\"Pump; main\"", "Pump; main"},
        {"\"Valve \"\"DN50\"\" açé\"", "Valve \"DN50\" açé"},
        {"\"Tank\" and pipe", "Tank and pipe"},
        {"\"\"", ""},
        // An unclosed quote runs to the end of the line, taking the fields after it.
        {"\"open;to the end", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // This split knows nothing of quotes, so it fits because the original line has no
        // separator inside a field. Joining puts the field in raw: "Pump; main" adds a ";" that
        // the reader must not count as a field end.
        EditLine(wbs, 2, [&](const QString&) {
            QStringList fields = original.split(QLatin1Char(';'));
            fields[description] = QString::fromUtf8(c.field);
            return fields.join(QLatin1Char(';'));
        });
        // The open quote takes in the fields after it, so the line comes up short and is refused
        // with its file and line number.
        if (!c.text) {
            f.t.script.msgbox.Answer(ui::vbOK);
            EXPECT_FALSE(f.ReadFolder(folder));
            EXPECT_TRUE(f.t.script.msgbox.texts().last().contains(QStringLiteral("WbsElement.csv, line 2: ")));
            continue;
        }
        ASSERT_TRUE(f.ReadFolder(folder));
        EXPECT_EQ(f.app().tables.gEWbsElementTable->Value(1, QStringLiteral("DESCRIPTION")).toString(),
                  QString::fromUtf8(c.text));
    }
}

// A project definition file with its header alone leaves the description the program holds.
TEST_F(ReadTables, AHeaderOnlyProjectDefinitionKeepsTheDescription)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    const QString path = tables::FolderFilePath(folder, FolderFile::ProjectDefinition);
    const QStringList lines = rt::ReadAnsiLines(path);
    App& app = f.app();
    // A text the project does not have, so it can be told apart whether the reading kept the
    // description or replaced it.
    app.settings.ProjDesc = QStringLiteral("Descrição de antes");
    rt::WriteAnsiLines(path, {lines.first()});
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(app.settings.ProjDesc, QStringLiteral("Descrição de antes"));
    // The full file is put back to show the other half of the rule: with a data line the
    // description does change.
    rt::WriteAnsiLines(path, lines);
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(app.settings.ProjDesc, app.tables.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString());
    EXPECT_NE(app.settings.ProjDesc, QStringLiteral("Descrição de antes"));
}

// The name is refused before it is joined to the folder path. "." and ".." lead to folders that
// exist, so a test for existence would let them through; the other names hold a separator of
// either kind or are empty.
TEST_F(ReadTables, AFolderNameThatIsNoSafePathComponentIsRefused)
{
    for (const char* name : {"..", ".", "a/b", "a\\b", ""}) {
        App& app = f.app();
        app.settings.FolderTable = f.root;
        app.settings.Project = QString::fromLatin1(name);
        // Each refusal shows one box, so one answer is queued for each name.
        f.t.script.msgbox.Answer(ui::vbOK);
        EXPECT_FALSE(tables::ReadProjectTables(app)) << name;
        EXPECT_TRUE(f.t.script.msgbox.texts().last().contains(QStringLiteral("cannot name a project folder")));
    }
}

TEST_F(ReadTables, CodeColumnsDropOnlyTheirUnderscore)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    // A spreadsheet user removed the "_" of the plant and emptied the calendar.
    EditLine(tables::FolderFilePath(folder, FolderFile::ProjectDefinition), 2, [](QString l) {
        // Fields count from 0, so 10 and 11 are the eleventh and twelfth columns, the plant and
        // the calendar. The plant without "_" has to read as 2100 with no digit lost, and a lone
        // "_" as an empty value.
        QStringList fields = l.split(QLatin1Char(';'));
        fields[10] = QStringLiteral("2100");
        fields[11] = QStringLiteral("_");
        return fields.join(QLatin1Char(';'));
    });
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(f.app().tables.gEProjectDefinition->Value(QStringLiteral("PLANT")).toString(), QStringLiteral("2100"));
    EXPECT_EQ(f.app().tables.gEProjectDefinition->Value(QStringLiteral("CALENDAR")).toString(), QString());
}

// Compares a folder kept among the test data, as a spreadsheet saved it, with memory prepared from
// the simulated system.
TEST_F(ReadTables, SpreadsheetSavedFolderReadsIntoTheSameTables)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    // The saved folder holds cleaned descriptions, so memory is cleaned the same way. TypeTexts
    // comes after this, so the texts it enters are not cleaned by this step.
    CleanDescriptions(f.app().tables);
    f.TypeTexts(true);
    const QString fromSap = f.MemoryText();
    ASSERT_TRUE(f.ReadFolder(testsupport::SourcePath(QStringLiteral("tables/fixtures/spreadsheet/VK-1000"))));
    EXPECT_EQ(f.MemoryText(), fromSap);
    // The key the export compares with the logon, from the quoted fields and past the empty rows.
    tables::ReadSystemClient(f.app());
    // The key is system, client and project joined without separators: DEV, 100 and VK-1000.
    EXPECT_EQ(f.app().transfer.gTableSysClient, QStringLiteral("DEV100VK-1000"));
}

// A failed reading has to leave the earlier key in place; a successful one then builds the key
// from the file, and it has to match the system of the current logon.
TEST_F(ReadTables, MissingSystemClientIsReportedAndTheKeyKept)
{
    App& app = f.app();
    app.transfer.gTableSysClient = QStringLiteral("DEV100OLD");
    // The root folder holds no SystemClient.csv at this point, so the reading fails. Error 53 is
    // the classic Visual Basic number for a file that was not found.
    app.settings.FolderTable = f.root;
    f.t.script.msgbox.Answer(ui::vbOK);
    tables::ReadSystemClient(app);
    EXPECT_TRUE(f.t.script.msgbox.texts().last().startsWith(QStringLiteral("Error 53: ")));
    EXPECT_EQ(app.transfer.gTableSysClient, QStringLiteral("DEV100OLD"));

    f.ReadFromSap(QStringLiteral("VK-1000"));
    // WriteFolder returns the project's folder, which does hold SystemClient.csv, so the same call
    // now succeeds.
    app.settings.FolderTable = f.WriteFolder(f.root);
    tables::ReadSystemClient(app);
    const sapgui::Connection& logon = app.sap.gBapi->Connection();
    EXPECT_EQ(app.transfer.gTableSysClient, logon.System + QStringLiteral("100VK-1000"));
}

} // namespace
} // namespace tablestest
