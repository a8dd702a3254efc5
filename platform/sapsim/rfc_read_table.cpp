// SPDX-License-Identifier: MIT
#include "platform/sapsim/rfc_read_table.h"

#include "platform/sapgui/cell.h"
#include "platform/sapsim/selection.h"
#include "platform/sapsim/storage.h"
#include "platform/sapsim/system.h"

namespace sapsim {

namespace {

// Answers a generic table read with one SQLite SELECT built from the scalars and tables of a call
// frame. The dictionary's definition of the table supplies the layout, and the rest works on
// indexes into it: FIELDS chooses them, a loop measures the row, and the same list names the SQL
// columns and formats the output. OPTIONS goes through Selection, which yields conditions with
// placeholders and later binds their values. Refusals are set in frame.exception with an early
// return.
constexpr int kWorkAreaWidth = 512;

// Tables no caller may read through this module, whatever his rights.
bool Protected(const QString& table)
{
    return table == QLatin1String("USR02");
}

QString Scalar(const sapgui::CallFrame& frame, const char* name)
{
    return frame.scalars.value(QLatin1String(name)).toString();
}

} // namespace

// The checks run in a fixed order: table, rights, field names, row width, selection. FIELDS is
// completed before the last two, so it may already hold offsets when one of them refuses, while
// DATA is still as passed in.
void RfcReadTable(System& system, const Caller& caller, sapgui::CallFrame& frame)
{
    const QString tableName = Scalar(frame, "QUERY_TABLE").trimmed().toUpper();
    const QString delimiter = Scalar(frame, "DELIMITER");
    const bool noData = !Scalar(frame, "NO_DATA").trimmed().isEmpty();
    const qint64 skips = qMax<qint64>(0, Scalar(frame, "ROWSKIPS").toLongLong());
    const qint64 count = Scalar(frame, "ROWCOUNT").toLongLong();
    const sapgui::TablePtr options = frame.tables.value(QStringLiteral("OPTIONS"));
    const sapgui::TablePtr fields = frame.tables.value(QStringLiteral("FIELDS"));
    const sapgui::TablePtr data = frame.tables.value(QStringLiteral("DATA"));

    const TableDef* def = system.dictionary().Find(tableName);
    if (!def) {
        frame.exception = QStringLiteral("TABLE_NOT_AVAILABLE");
        return;
    }
    if (def->structure) {
        frame.exception = QStringLiteral("TABLE_WITHOUT_DATA");
        return;
    }
    if (Protected(def->name) || !system.MayReadTables(caller.client, caller.user)) {
        frame.exception = QStringLiteral("NOT_AUTHORIZED");
        return;
    }
    const sapgui::Layout& layout = *def->layout;

    // The fields asked for, or all of them in dictionary order.
    QVector<int> chosen;
    if (fields->RowCount() == 0) {
        for (int i = 0; i < layout.size(); ++i) {
            fields->AppendRow();
            fields->SetCell(fields->RowCount(), 0, layout.field(i).name);
            chosen.append(i);
        }
    } else {
        for (int r = 1; r <= fields->RowCount(); ++r) {
            const int i = layout.IndexOf(fields->Cell(r, 0).trimmed());
            if (i < 0) {
                frame.exception = QStringLiteral("FIELD_NOT_VALID");
                return;
            }
            chosen.append(i);
        }
    }
    const bool separated = !delimiter.isEmpty();
    int offset = 0;
    for (int r = 1; r <= chosen.size(); ++r) {
        const sapgui::FieldDef& f = layout.field(chosen[r - 1]);
        const int length = f.OutputLength();
        fields->SetCell(r, 0, f.name);
        fields->SetCell(r, 1, QStringLiteral("%1").arg(offset, 6, 10, QLatin1Char('0')));
        fields->SetCell(r, 2, QStringLiteral("%1").arg(length, 6, 10, QLatin1Char('0')));
        fields->SetCell(r, 3, QString(sapgui::InternalTypeLetter(f.type)));
        fields->SetCell(r, 4, f.text.left(60));
        // With widths 3 and 10 and the delimiter "|", the offsets are 000000 and 000004 and the
        // sum ends at 14; without a delimiter they are 000000 and 000003, ending at 13.
        offset += length + (separated && r < chosen.size() ? delimiter.size() : 0);
    }
    // Leaving before the width check lets a caller get the description of a table whose full row
    // would not fit.
    if (noData)
        return;
    if (offset > kWorkAreaWidth) {
        frame.exception = QStringLiteral("DATA_BUFFER_EXCEEDED");
        return;
    }

    QString text;
    for (int r = 1; r <= options->RowCount(); ++r)
        text += options->Cell(r, 0) + QLatin1Char(' ');
    Selection selection;
    if (!selection.Parse(text, layout, nullptr)) {
        frame.exception = QStringLiteral("OPTION_NOT_VALID");
        return;
    }

    QStringList columns, conditions, order;
    for (int i : chosen)
        columns << QuoteName(layout.field(i).name);
    // Field 0 of a client-dependent table is its client column. AND binds tighter than OR, so the
    // selection is put in parentheses to keep all of it under this condition.
    if (def->clientDependent)
        conditions << QuoteName(layout.field(0).name) + QStringLiteral(" = ?");
    if (!selection.IsEmpty())
        conditions << QLatin1Char('(') + selection.Sql() + QLatin1Char(')');
    for (int k : def->keys)
        order << QuoteName(layout.field(k).name);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ? OFFSET ?")
                            .arg(columns.join(QLatin1Char(',')), QuoteName(def->name),
                                 conditions.isEmpty() ? QString()
                                                      : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                                 order.join(QLatin1Char(',')));
    // Values are bound in the order their placeholders stand in the text: client, selection,
    // limit, offset.
    Statement statement(system.db().handle(), sql);
    int index = 1;
    if (def->clientDependent)
        statement.Bind(index++, caller.client);
    index = selection.Bind(statement, index);
    // SQLite takes a negative LIMIT as no limit, so a ROWCOUNT of 0 yields all rows.
    statement.Bind(index++, qint64(count > 0 ? count : -1));
    statement.Bind(index, skips);

    QVector<const sapgui::FieldDef*> defs;
    for (int i : chosen)
        defs.append(&layout.field(i));
    data->Clear();
    QString wa;
    wa.reserve(offset);
    while (statement.Step()) {
        wa.clear();
        for (int c = 0; c < defs.size(); ++c) {
            if (c > 0 && separated)
                wa += delimiter;
            sapgui::AppendOutput(wa, *defs[c], ColumnInternal(statement, c, *defs[c]));
        }
        // Only the end of the row is shortened, so the offsets in FIELDS stay right, but a row may
        // end before its last field does.
        while (!wa.isEmpty() && wa.back() == QLatin1Char(' '))
            wa.chop(1);
        data->SetCell(data->AppendRow(), 0, wa);
    }
}

} // namespace sapsim
