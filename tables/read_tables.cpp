// SPDX-License-Identifier: MIT
#include "tables/read_tables.h"

#include "core/app.h"
#include "core/status_message.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/text.h"
#include "platform/sapgui/cell.h"
#include "tables/csv_line.h"
#include "tables/project_folder.h"

#include <QFileInfo>

namespace tables
{

namespace
{

// A file that cannot be read as the format says; its text names the file and line.
struct ReadFailure {
    QString text;
};

[[noreturn]] void Fail(const FileFormat& format, int line, const QString& what)
{
    QString text = format.FileName();
    if (line > 0)
        text += QStringLiteral(", line ") + QString::number(line);
    throw ReadFailure{text + QStringLiteral(": ") + what};
}

// The data lines of a file as their fields, the header checked; blank lines are skipped.
QList<QPair<int, QStringList>> ReadRecords(App& app, const QString& path, const FileFormat& format)
{
    const QChar sep = app.startup.gListSep.isEmpty() ? QLatin1Char(';') : app.startup.gListSep.at(0);
    const QStringList lines = rt::ReadAnsiLines(path);
    int number = 0;
    QList<QPair<int, QStringList>> records;
    bool header = true;
    for (const QString& line : lines) {
        ++number;
        if (rt::Trim(line).isEmpty())
            continue;
        QStringList fields = SplitCsvLine(line, sep);
        if (header) {
            header = false;
            bool same = fields.size() == format.columns.size();
            for (qsizetype c = 0; same && c < fields.size(); ++c)
                same = rt::Trim(fields[c]).compare(format.columns[c], Qt::CaseInsensitive) == 0;
            if (!same)
                Fail(format, number,
                     QStringLiteral("the header is not the list of the %1 columns of %2 separated by \"%3\"")
                         .arg(format.columns.size())
                         .arg(format.table, QString(sep)));
            continue;
        }
        if (fields.size() != format.columns.size())
            Fail(format, number,
                 QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(format.columns.size()));
        records.append({number, fields});
    }
    if (header)
        Fail(format, 0, QStringLiteral("the file has no header line"));
    return records;
}

// What a field of the file stores into its memory field.
QString StoredValue(const FileFormat& format, int column, const sapgui::FieldDef& field, QString value)
{
    if (format.IsCode(column) && value.startsWith(QLatin1Char('_')))
        value.remove(0, 1);
    if (sapgui::IsNumeric(field.type))
        value = rt::Trim(value);
    if (field.type == sapgui::AbapType::Dats) {
        value = rt::Trim(value);
        if (value == QLatin1String("0"))
            value.clear();
    }
    return value;
}

// The memory field of each column the reader takes back, looked up once per file.
QList<int> ColumnFields(const FileFormat& format, const sapgui::Layout& layout)
{
    QList<int> fields;
    for (int c = 1; c <= format.readColumns; ++c) {
        const int index = layout.IndexOf(format.columns[c - 1]);
        if (index < 0)
            Fail(format, 0, QStringLiteral("no field ") + format.columns[c - 1]);
        fields << index;
    }
    return fields;
}

// Stores the fields of one line through store(field index, value); a value the field cannot hold fails
// with the line and the column.
template <typename Store>
void StoreFields(const FileFormat& format, const sapgui::Layout& layout, const QList<int>& columns, int line,
                 const QStringList& fields, Store store)
{
    for (int c = 1; c <= format.readColumns; ++c) {
        const int index = columns[c - 1];
        try {
            store(index, StoredValue(format, c, layout.field(index), fields[c - 1]));
        } catch (const rt::RuntimeError& e) {
            Fail(format, line,
                 format.columns[c - 1] + QStringLiteral(" \"") + fields[c - 1] + QStringLiteral("\": ") +
                     e.description());
        }
    }
}

void ReadProjectDefinition(App& app, const QString& folder)
{
    const FileFormat& format = Format(FolderFile::ProjectDefinition);
    SetStatusMessage(app, format.table);
    const QString path = FolderFilePath(folder, FolderFile::ProjectDefinition);
    if (!QFileInfo::exists(path))
        return;
    sapgui::Structure& definition = *app.tables.gEProjectDefinition;
    const auto records = ReadRecords(app, path, format);
    const sapgui::Layout& layout = definition.layout();
    const QList<int> columns = ColumnFields(format, layout);
    for (const auto& [line, fields] : records) {
        StoreFields(format, layout, columns, line, fields, [&](int field, const QString& value) {
            definition.SetCell(field, sapgui::ToInternal(layout.field(field), value, *definition.locale()));
        });
    }
    if (!records.isEmpty())
        app.settings.ProjDesc = definition.Value(QStringLiteral("Description")).toString();
}

void ReadTableFile(App& app, const QString& folder, FolderFile file)
{
    const FileFormat& format = Format(file);
    SetStatusMessage(app, format.table);
    const QString path = FolderFilePath(folder, file);
    if (!QFileInfo::exists(path))
        return;
    sapgui::Table& table = *MemoryTable(app, file);
    const auto records = ReadRecords(app, path, format);
    table.Reserve(int(records.size()));
    const sapgui::Layout& layout = table.layout();
    const QList<int> columns = ColumnFields(format, layout);
    const rt::LocaleProfile& locale = *table.locale();
    for (const auto& [line, fields] : records) {
        const int row = table.AppendRow();
        StoreFields(format, layout, columns, line, fields, [&](int field, const QString& value) {
            table.SetCell(row, field, sapgui::ToInternal(layout.field(field), value, locale));
        });
    }
}

bool Ticked(const App& app, FolderFile file)
{
    const Settings& s = app.settings;
    switch (file) {
    case FolderFile::WbsHierarchie:
        return s.TWbsH;
    case FolderFile::WbsElement:
        return s.TWbs;
    case FolderFile::WbsMilestone:
        return s.TWbsM;
    case FolderFile::Network:
        return s.TNet;
    case FolderFile::Activity:
        return s.TAct;
    case FolderFile::ActivityElement:
        return s.TActE;
    case FolderFile::ActivityMilestone:
        return s.TActM;
    case FolderFile::Relation:
        return s.TRel;
    default:
        return false;
    }
}

void ReportReadFailure(App& app, const QString& text)
{
    SetStatusMessage(app, QString());
    if (app.settings.OptPT)
        app.ui.MsgBox(QStringLiteral("As tabelas não puderam ser lidas: ") + text, ui::vbExclamation);
    else
        app.ui.MsgBox(QStringLiteral("The tables could not be read: ") + text, ui::vbExclamation);
}

} // namespace

int16_t PrepareMemoryTables(App& app, bool& connected)
{
    connected = false;
    try {
        if (!app.sap.gBapi)
            rt::Raise(rt::kObjectNotSet, rt::ErrorText(rt::kObjectNotSet));
        sapgui::BapiControl& bapi = *app.sap.gBapi;
        MaintainParameters& m = app.maintain;
        ProjectTables& t = app.tables;
        m.gWbsObject = bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
        m.gNetworkObject = bapi.GetSAPObject(QStringLiteral("Network"));
        const QString maintain = QStringLiteral("Maintain");
        const QString getinfo = QStringLiteral("Getinfo");
        t.gEProjectDefinition = bapi.DimAsStructure(m.gWbsObject, maintain, QStringLiteral("IProjectDefinition"));
        t.gEWbsElementTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsElementTable"));
        t.gEWbsHierarchieTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsHierarchieTable"));
        t.gEWbsMilestoneTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsMilestoneTable"));
        t.gENetwork = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("INetwork"));
        m.gINetworkList = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("INetworkList"));
        t.gEActivityTable = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EActivity"));
        t.gEActivityMilestone = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IActivityMilestone"));
        t.gEActivityElement = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EActivityElement"));
        t.gERelation = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IRelation"));
        t.gEComponent = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EComponent"));
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Erro: ") + e.description(), ui::vbExclamation);
        return 0;
    }
    connected = true;
    return 1;
}

bool ReadProjectTables(App& app)
{
    SetStatusMessage(app, QStringLiteral("Reading Tables (csv)"));
    if (!IsSafeFolderName(app.settings.Project)) {
        ReportReadFailure(app, QStringLiteral("\"") + app.settings.Project +
                                   QStringLiteral("\" cannot name a project folder"));
        return false;
    }
    if (PrepareMemoryTables(app, app.sap.gConnected) == 0)
        return false;
    const QString folder = app.settings.FolderTable;
    const bool all = app.tablesState.gChangeMode == QLatin1String("Excel");
    try {
        ReadProjectDefinition(app, folder);
        for (FolderFile file : AllFiles()) {
            if (file == FolderFile::SystemClient || file == FolderFile::ProjectDefinition ||
                file == FolderFile::Component)
                continue;
            if (all || Ticked(app, file))
                ReadTableFile(app, folder, file);
        }
    } catch (const ReadFailure& failure) {
        ReportReadFailure(app, failure.text);
        return false;
    } catch (const rt::RuntimeError& e) {
        ReportReadFailure(app, QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") +
                                   e.description());
        return false;
    }
    SetStatusMessage(app, QStringLiteral("Reading Tables...OK"));
    return true;
}

void ReadSystemClient(App& app)
{
    SetStatusMessage(app, QStringLiteral("Reading SystemClient (csv)"));
    SetStatusMessage(app, QStringLiteral("SystemClient OK"));
    const FileFormat& format = Format(FolderFile::SystemClient);
    try {
        const auto records =
            ReadRecords(app, FolderFilePath(app.settings.FolderTable, FolderFile::SystemClient), format);
        if (!records.isEmpty()) {
            const QStringList& f = records.last().second;
            app.transfer.gTableSysClient = f[0] + f[1] + f[3];
        }
    } catch (const ReadFailure& failure) {
        app.ui.MsgBox(QStringLiteral("Error: ") + failure.text);
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description());
    }
}

} // namespace tables
