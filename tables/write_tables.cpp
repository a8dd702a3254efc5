// SPDX-License-Identifier: MIT
#include "tables/write_tables.h"

#include "core/app.h"
#include "core/status_message.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/text.h"
#include "platform/sapgui/cell.h"
#include "tables/csv_line.h"
#include "tables/folder_set.h"

#include <QDate>
#include <QFileInfo>
#include <charconv>
#include <vector>

namespace tables
{

namespace
{

// How the writer turns a field's internal form into its text.
enum class CellKind { Text, Date, Integer, Number };

// Dates and Int4 are settled before IsNumeric is asked, so an Int4 field takes the whole-number
// path whatever IsNumeric says of it.
CellKind KindOf(const sapgui::FieldDef& field)
{
    if (field.type == sapgui::AbapType::Dats)
        return CellKind::Date;
    if (field.type == sapgui::AbapType::Int4)
        return CellKind::Integer;
    return sapgui::IsNumeric(field.type) ? CellKind::Number : CellKind::Text;
}

// Appends CellText of a cell's internal form, without making a value of it first; plain decimal text
// takes its print form straight from its digits.
void AppendInternalText(QString& out, CellKind kind, const QString& internal)
{
    switch (kind) {
    case CellKind::Text:
        out += internal;
        break;
    case CellKind::Date:
        // An empty internal date goes out as eight zeros, so the column still holds a text in the
        // shape of a date.
        out += internal.isEmpty() ? QStringView(u"00000000") : QStringView(internal);
        break;
    // "12.5" skips the digit path because of its point; toLongLong then cannot read it and answers
    // 0, so 0 is what gets written.
    case CellKind::Integer:
        // Read as a whole number: a point makes the text no number at all.
        if (internal.contains(QLatin1Char('.')) || !rt::AppendPrintNumber(out, internal))
            out += rt::PrintNumber(qint64(internal.toLongLong()));
        break;
    case CellKind::Number:
        if (!rt::AppendPrintNumber(out, internal))
            out += rt::PrintNumber(internal.toDouble());
        break;
    }
}

// PercentComplete is looked for in the last place only. The list of columns must not be empty,
// since last() needs an element.
bool HasPercentComplete(const FileFormat& format)
{
    return format.columns.last() == QLatin1String("PercentComplete");
}

// The amount of work of an activity or element: the double of its internal text, read straight from
// plain decimal text.
double WorkValue(const sapgui::FieldDef& field, const QString& internal)
{
    // The limit of 31 characters keeps the copy inside text[32]. No terminator is needed, because
    // from_chars is given the end of the text. "+12.50", for example, is read from its second
    // character and gives 12.5.
    rt::DecimalText d;
    if (internal.size() < 32 && rt::SplitDecimal(internal, d)) {
        char text[32];
        const qsizetype n = internal.size();
        for (qsizetype i = 0; i < n; ++i)
            text[i] = char(internal[i].unicode());
        // from_chars takes no "+" in front.
        const char* begin = text + (text[0] == '+' ? 1 : 0);
        double v = 0.0;
        // The fast result counts only when the whole text was used up; otherwise the slower
        // conversion through FromInternal decides.
        if (std::from_chars(begin, text + n, v).ptr == text + n)
            return v;
    }
    return sapgui::FromInternal(field, internal).toDouble();
}

// The code mark goes before the kind: a numeric or date column marked as a code is written as
// Code, not as Plain.
LineWriter::Kind WrittenAs(CellKind kind, bool code)
{
    if (code)
        return LineWriter::Kind::Code;
    return kind == CellKind::Text ? LineWriter::Kind::Text : LineWriter::Kind::Plain;
}

// Writes one table as header plus one line per row. The fields are looked up before the LineWriter
// is made, so a column the layout lacks raises the subscript error before this file is begun.
// WriteTables chooses the tables by HasRows; an empty one would make the share per row a division
// by zero.
void WriteTableFile(App& app, const FolderSet& set, FolderFile file, const sapgui::Table& table)
{
    const FileFormat& format = Format(file);
    SetStatusMessage(app, format.table);
    const sapgui::Layout& layout = table.layout();
    const bool percent = HasPercentComplete(format);
    // PercentComplete is worked out here and not read from a field of that name, so it is left out
    // of the lookup.
    const int valueColumns = int(format.columns.size()) - (percent ? 1 : 0);
    auto field = [&](const QString& name) {
        const int index = layout.IndexOf(name);
        if (index < 0)
            throw rt::RuntimeError(rt::kSubscript, QStringLiteral("Field ") + name + QStringLiteral(" not found"));
        return index;
    };
    // What each column writes, worked out once per file.
    struct Column {
        int field;
        CellKind kind;
        LineWriter::Kind written;
    };
    std::vector<Column> columns;
    for (int c = 0; c < valueColumns; ++c) {
        const int f = field(format.columns[c]);
        const CellKind kind = KindOf(layout.field(f));
        // Columns count from 1 for IsCode and LineWriter::Add, but from 0 in the column lists.
        columns.push_back({f, kind, WrittenAs(kind, format.IsCode(c + 1))});
    }
    // These four feed the percentage. The -1 is never used as an index, since they are read only
    // when percent is set.
    const int finish = percent ? field(QStringLiteral("Actual_Finish_Date")) : -1;
    const int complete = percent ? field(QStringLiteral("Complete")) : -1;
    const int actual = percent ? field(QStringLiteral("Work_Actual")) : -1;
    const int forecast = percent ? field(QStringLiteral("Work_Forecast")) : -1;

    LineWriter out(set.Path(format.FileName()), format, app.startup.gListSep);
    out.WriteHeader();
    const int rows = table.RowCount();
    // The file's progress weight is spread evenly over its rows: a weight of 10 over 5 rows moves
    // the progress by 2 a row.
    const float share = float(format.weight / rows);
    QString cell;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < valueColumns; ++c) {
            const Column& column = columns[size_t(c)];
            const QString& internal = table.Cell(r, column.field);
            // Text needs no conversion and goes to the writer straight from the table, without a
            // copy into the buffer.
            if (column.kind == CellKind::Text) {
                out.Add(c + 1, column.written, internal);
            } else {
                // One buffer serves all converted cells. It must be emptied first, as
                // AppendInternalText only adds to it.
                cell.resize(0);
                AppendInternalText(cell, column.kind, internal);
                out.Add(c + 1, column.written, cell);
            }
        }
        if (percent) {
            auto text = [&](int f) { return CellText(sapgui::FromInternal(layout.field(f), table.Cell(r, f))); };
            auto work = [&](int f) { return WorkValue(layout.field(f), table.Cell(r, f)); };
            // The finish date counts only for a completed activity, the work only for an open one.
            const QString done = text(complete);
            const QString finished = done.isEmpty() ? QString() : text(finish);
            // The exact opposite of the finished test in PercentComplete, and the two must change
            // together. If a row counted as closed here but as unfinished there, it would arrive
            // with a forecast of 0.0 and be written as 0 percent.
            const bool open = done.isEmpty() || finished.startsWith(QLatin1String("00"));
            const int16_t p = PercentComplete(finished, done, open ? work(actual) : 0.0, open ? work(forecast) : 0.0);
            out.Add(valueColumns + 1, LineWriter::Kind::Plain, rt::PrintNumber(qint64(p)));
        }
        out.EndLine();
        app.progress.gProgress += share;
        app.ui.DoEvents();
    }
    out.Close();
}

// A table file that this writing leaves alone but an earlier one wrote keeps only its header, so that
// rows of the earlier project are never read back and exported again.
void EmptyOldFile(App& app, const QString& folder, const FolderSet& set, FolderFile file)
{
    // exists() follows a link and answers false when its target is gone, so isSymLink() is asked
    // too: a dangling link counts as an old file. The look is into the project folder itself,
    // while the header goes to the path the set gives.
    const QFileInfo old(FolderFilePath(folder, file));
    if (!old.exists() && !old.isSymLink())
        return;
    SetStatusMessage(app, Format(file).table);
    LineWriter out(set.Path(Format(file).FileName()), Format(file), app.startup.gListSep);
    out.WriteHeader();
    out.Close();
}

// A table that was never made counts as one without rows.
bool HasRows(const sapgui::TablePtr& table)
{
    return table && table->RowCount() > 0;
}

void WriteSystemClient(App& app, const FolderSet& set, const QString& mode)
{
    const FileFormat& format = Format(FolderFile::SystemClient);
    SetStatusMessage(app, format.table);
    const sapgui::Connection& logon = app.sap.gBapi->Connection();
    // Mode "IT" takes the project key from the definition held in memory; other modes take it from
    // the settings.
    const QString key = mode == QLatin1String("IT")
                            ? CellText(app.tables.gEProjectDefinition->Value(QStringLiteral("Project_Definition")))
                            : app.settings.Project;
    LineWriter out(set.Path(format.FileName()), format, app.startup.gListSep);
    out.WriteHeader();
    out.Add(1, logon.System);
    out.Add(2, logon.client);
    out.Add(3, logon.User);
    out.Add(4, key);
    out.EndLine();
    out.Close();
}

void WriteProjectDefinition(App& app, const FolderSet& set)
{
    const FileFormat& format = Format(FolderFile::ProjectDefinition);
    SetStatusMessage(app, format.table);
    const sapgui::Structure& definition = *app.tables.gEProjectDefinition;
    LineWriter out(set.Path(format.FileName()), format, app.startup.gListSep);
    out.WriteHeader();
    for (int c = 0; c < format.columns.size(); ++c) {
        const int f = definition.layout().IndexOf(format.columns[c]);
        // An index below 0 must not reach field(), so a column the layout lacks is classed as text
        // and left to definition.Value.
        const CellKind kind = f < 0 ? CellKind::Text : KindOf(definition.layout().field(f));
        out.Add(c + 1, WrittenAs(kind, format.IsCode(c + 1)), CellText(definition.Value(format.columns[c])));
    }
    out.EndLine();
    out.Close();
}

} // namespace

// Dates held as text, like other values outside the listed types, pass through toString unchanged;
// a QVariant without a value gives an empty text.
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

// A filled completion mark with a finish date that does not begin with "00" gives 100 whatever the
// work is. Otherwise the share of the forecast work counts: 30 of 40 gives 75, and 60 of 40 gives
// 150, as nothing caps it. A forecast of 0 gives 0 and avoids the division.
int16_t PercentComplete(const QString& actualFinish, const QString& complete, double workActual, double workForecast)
{
    const bool finished = !complete.isEmpty() && !actualFinish.startsWith(QLatin1String("00"));
    if (finished)
        return 100;
    if (workForecast == 0)
        return 0;
    return rt::CInt(workActual / workForecast * 100);
}

// First decides which files get rows, then goes through the files once, filling or emptying each.
// A dependent table is taken only when its parent has rows: milestones need WBS elements,
// activities need networks, activity elements need activities.
void WriteTables(App& app, const QString& mode)
{
    const QString folder = ProjectFolderPath(app.settings.FolderTable, app.settings.Project);
    const bool excel = app.tablesState.gChangeMode == QLatin1String("Excel");
    FolderSet set(folder);
    if (!excel)
        WriteSystemClient(app, set, mode);

    // Which table files this writing fills; the others are emptied when an earlier writing left them.
    QList<FolderFile> written;
    const ProjectTables& t = app.tables;
    // With "IN" the WBS kinds never enter the list, so their old files are cut down to the header,
    // while an existing project definition file is left alone.
    if (mode != QLatin1String("IN")) {
        WriteProjectDefinition(app, set);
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
        // These two have their own writers and never enter the list; without this skip they would
        // be emptied as old files.
        if (f == FolderFile::SystemClient || f == FolderFile::ProjectDefinition)
            continue;
        if (written.contains(f))
            WriteTableFile(app, set, f, *MemoryTable(app, f));
        // The WBS change wrote back a folder it read, and a reading never takes the components: their
        // file stays as it is.
        else if (!(excel && f == FolderFile::Component))
            EmptyOldFile(app, folder, set, f);
    }
    // Must stay last: an error raised while writing leaves the routine before this point.
    set.Commit();
}

} // namespace tables
