// SPDX-License-Identifier: MIT
#include "tables/write_tables.h"

#include "core/app.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/integer.h"
#include "platform/sapgui/cell.h"

#include <QDate>
#include <QFileInfo>

namespace tables
{

namespace
{

struct LineBuilder {
    const FileFormat& format;
    QString sep;

    // The separator and the "_" of a code column go in front of each value.
    void Add(QString& line, int column, QString value) const
    {
        if (value.contains(sep))
            value = ReplaceText(value, sep, QStringLiteral("-"));
        if (column == format.cleanedColumn && value.contains(QLatin1Char('"')))
            value = ReplaceText(value, QStringLiteral("\""), QStringLiteral(" in"));
        if (column > 1)
            line += sep;
        if (format.IsCode(column))
            line += QLatin1Char('_');
        line += value;
    }
};

QString HeaderLine(const FileFormat& format, const QString& sep)
{
    return format.columns.join(sep);
}

// CellText of a cell's internal form, without making a value of it first.
QString InternalText(const sapgui::FieldDef& field, const QString& internal)
{
    if (field.type == sapgui::AbapType::Dats)
        return internal.isEmpty() ? QStringLiteral("00000000") : internal;
    if (field.type == sapgui::AbapType::Int4)
        return rt::PrintNumber(qint64(internal.toLongLong()));
    if (sapgui::IsNumeric(field.type))
        return rt::PrintNumber(internal.toDouble());
    return internal;
}

bool HasPercentComplete(const FileFormat& format)
{
    return format.columns.last() == QLatin1String("PercentComplete");
}

void WriteTableFile(App& app, const QString& folder, FolderFile file, const sapgui::Table& table)
{
    const FileFormat& format = Format(file);
    SetStatusMessage(app, format.table);
    const LineBuilder builder{format, app.startup.gListSep};
    const sapgui::Layout& layout = table.layout();
    const bool percent = HasPercentComplete(format);
    const int valueColumns = int(format.columns.size()) - (percent ? 1 : 0);
    QList<int> fields;
    for (int c = 0; c < valueColumns; ++c) {
        const int index = layout.IndexOf(format.columns[c]);
        if (index < 0)
            throw rt::RuntimeError(rt::kSubscript,
                                   QStringLiteral("Field ") + format.columns[c] + QStringLiteral(" not found"));
        fields << index;
    }
    auto field = [&](const QString& name) {
        const int index = layout.IndexOf(name);
        if (index < 0)
            throw rt::RuntimeError(rt::kSubscript, QStringLiteral("Field ") + name + QStringLiteral(" not found"));
        return index;
    };
    const int finish = percent ? field(QStringLiteral("Actual_Finish_Date")) : -1;
    const int complete = percent ? field(QStringLiteral("Complete")) : -1;
    const int actual = percent ? field(QStringLiteral("Work_Actual")) : -1;
    const int forecast = percent ? field(QStringLiteral("Work_Forecast")) : -1;

    rt::AnsiWriter out(FolderFilePath(folder, file), rt::AnsiWriter::Replace);
    out.WriteLine(HeaderLine(format, builder.sep));
    const int rows = table.RowCount();
    const float share = float(format.weight / rows);
    QString line;
    for (int r = 1; r <= rows; ++r) {
        line.clear();
        for (int c = 0; c < valueColumns; ++c) {
            const int f = fields[c];
            builder.Add(line, c + 1, InternalText(layout.field(f), table.Cell(r, f)));
        }
        if (percent) {
            auto value = [&](int f) { return sapgui::FromInternal(layout.field(f), table.Cell(r, f)); };
            const int16_t p = PercentComplete(CellText(value(finish)), CellText(value(complete)),
                                              value(actual).toDouble(), value(forecast).toDouble());
            builder.Add(line, valueColumns + 1, rt::PrintNumber(qint64(p)));
        }
        out.WriteLine(line);
        app.progress.gProgress += share;
        app.ui.DoEvents();
    }
    out.Close();
}

// A table file that this writing leaves alone but an earlier one wrote keeps only its header, so that
// rows of the earlier project are never read back and exported again.
void EmptyOldFile(App& app, const QString& folder, FolderFile file)
{
    const QString path = FolderFilePath(folder, file);
    if (!QFileInfo::exists(path))
        return;
    SetStatusMessage(app, Format(file).table);
    rt::WriteAnsiLines(path, {HeaderLine(Format(file), app.startup.gListSep)});
}

bool HasRows(const sapgui::TablePtr& table)
{
    return table && table->RowCount() > 0;
}

void WriteSystemClient(App& app, const QString& folder, const QString& mode)
{
    const FileFormat& format = Format(FolderFile::SystemClient);
    SetStatusMessage(app, format.table);
    const sapgui::Connection& logon = app.sap.gBapi->Connection();
    const QString key = mode == QLatin1String("IT")
                            ? CellText(app.tables.gEProjectDefinition->Value(QStringLiteral("Project_Definition")))
                            : app.settings.Project;
    const LineBuilder builder{format, app.startup.gListSep};
    QString line;
    builder.Add(line, 1, logon.System);
    builder.Add(line, 2, logon.client);
    builder.Add(line, 3, logon.User);
    builder.Add(line, 4, key);
    rt::WriteAnsiLines(FolderFilePath(folder, FolderFile::SystemClient), {HeaderLine(format, builder.sep), line});
}

void WriteProjectDefinition(App& app, const QString& folder)
{
    const FileFormat& format = Format(FolderFile::ProjectDefinition);
    SetStatusMessage(app, format.table);
    const LineBuilder builder{format, app.startup.gListSep};
    const sapgui::Structure& definition = *app.tables.gEProjectDefinition;
    QString line;
    for (int c = 0; c < format.columns.size(); ++c)
        builder.Add(line, c + 1, CellText(definition.Value(format.columns[c])));
    rt::WriteAnsiLines(FolderFilePath(folder, FolderFile::ProjectDefinition), {HeaderLine(format, builder.sep), line});
}

} // namespace

QString CellText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return rt::PrintNumber(value.toLongLong());
    case QMetaType::Double:
        return rt::PrintNumber(value.toDouble());
    default:
        return value.toString();
    }
}

int16_t PercentComplete(const QString& actualFinish, const QString& complete, double workActual, double workForecast)
{
    const bool finished = !complete.isEmpty() && !actualFinish.startsWith(QLatin1String("00"));
    if (finished)
        return 100;
    if (workForecast == 0)
        return 0;
    return rt::CInt(workActual / workForecast * 100);
}

void WriteTables(App& app, const QString& mode)
{
    const QString folder = ProjectFolderPath(app.settings.FolderTable, app.settings.Project);
    const bool excel = app.tablesState.gChangeMode == QLatin1String("Excel");
    if (!excel)
        WriteSystemClient(app, folder, mode);

    // Which table files this writing fills; the others are emptied when an earlier writing left them.
    QList<FolderFile> written;
    const ProjectTables& t = app.tables;
    if (mode != QLatin1String("IN")) {
        WriteProjectDefinition(app, folder);
        if (HasRows(t.gEWbsHierarchieTable))
            written << FolderFile::WbsHierarchie;
        if (HasRows(t.gEWbsElementTable)) {
            written << FolderFile::WbsElement;
            if (HasRows(t.gEWbsMilestoneTable))
                written << FolderFile::WbsMilestone;
        }
    }
    if (HasRows(t.gENetwork)) {
        written << FolderFile::Network;
        if (HasRows(t.gEActivityTable)) {
            written << FolderFile::Activity;
            if (HasRows(t.gEActivityElement))
                written << FolderFile::ActivityElement;
        }
        for (FolderFile f : {FolderFile::ActivityMilestone, FolderFile::Relation, FolderFile::Component}) {
            if (HasRows(MemoryTable(app, f)))
                written << f;
        }
    }
    for (FolderFile f : AllFiles()) {
        if (f == FolderFile::SystemClient || f == FolderFile::ProjectDefinition)
            continue;
        if (written.contains(f))
            WriteTableFile(app, folder, f, *MemoryTable(app, f));
        // The WBS change wrote back a folder it read, and a reading never takes the components: their
        // file stays as it is.
        else if (!(excel && f == FolderFile::Component))
            EmptyOldFile(app, folder, f);
    }
}

} // namespace tables
