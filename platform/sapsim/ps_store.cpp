// SPDX-License-Identifier: MIT
#include "platform/sapsim/ps_store.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/cell.h"
#include "platform/sapsim/storage.h"
#include "platform/sapsim/system.h"


namespace sapsim {

// Matches fields by name. Entry i belongs to field i of the first layout and holds its position in
// the second, or -1 if that has no such field; users of the map must skip the -1 entries.
QVector<int> MapFields(const sapgui::Layout& from, const sapgui::Layout& to)
{
    QVector<int> map(from.size(), -1);
    for (int i = 0; i < from.size(); ++i)
        map[i] = to.IndexOf(from.field(i).name);
    return map;
}

PsStore::PsStore(System& system, QString client) : system_(system), client_(std::move(client)) {}

// Raises an error for an unknown name, so callers can use the result without a test.
const TableDef& PsStore::Table(const char* name) const
{
    const TableDef* def = system_.dictionary().Find(QString::fromLatin1(name));
    if (!def)
        rt::Raise(rt::kInvalidCall, QStringLiteral("The system has no table %1").arg(QLatin1String(name)));
    return *def;
}

// Returns a bound statement that is shared by all queries with the same SQL text. The caller must
// step through it and reset it before running the same query again.
Statement& PsStore::Query(const TableDef& table, const QString& where, const QStringList& values,
                          const QString& orderBy) const
{
    // The parentheses keep a condition with OR inside the client: without them "A = ? OR B = ?"
    // would also return rows of other clients.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE MANDT = ?%2 ORDER BY %3")
                            .arg(QuoteName(table.name), where.isEmpty() ? QString() : QStringLiteral(" AND (") + where + QLatin1Char(')'),
                                 orderBy.isEmpty() ? KeyOrder(table) : orderBy);
    Statement& s = Prepared(sql);
    s.Bind(1, client_);
    // Placeholder 1 is the client, so the first value goes to placeholder 2.
    for (int i = 0; i < values.size(); ++i)
        s.Bind(i + 2, values[i]);
    return s;
}

// Copies all rows out before the statement is reset, so the result stays valid whatever is queried
// next.
QVector<StoredRow> PsStore::Select(const TableDef& table, const QString& where, const QStringList& values,
                                   const QString& orderBy) const
{
    Statement& s = Query(table, where, values, orderBy);
    QVector<StoredRow> rows;
    while (s.Step())
        rows.append(CurrentRow(s, table));
    s.Reset();
    return rows;
}

// Relies on SELECT * returning the columns in the order of the layout, as column c is read with
// the type and initial value of field c.
StoredRow PsStore::CurrentRow(const Statement& s, const TableDef& table)
{
    const auto& fields = table.layout->fields();
    const auto& initial = table.layout->InitialRow();
    StoredRow row(fields.size());
    for (int c = 0; c < fields.size(); ++c)
        row[c] = ColumnInternal(s, c, fields[c], initial[size_t(c)]);
    return row;
}

// Like Select, but writes straight into the output table and converts only the mapped columns.
// Rows are added after those already there, and the result counts just the new ones.
int PsStore::SelectInto(const TableDef& table, const QString& where, const QStringList& values,
                        const QVector<int>& toStorage, sapgui::Table& out, const QString& orderBy) const
{
    Statement& s = Query(table, where, values, orderBy);
    const auto& fields = table.layout->fields();
    const auto& initial = table.layout->InitialRow();
    int count = 0;
    while (s.Step()) {
        const int r = out.AppendRow();
        for (int f = 0; f < toStorage.size(); ++f)
            if (const int c = toStorage[f]; c >= 0)
                out.SetCell(r, f, ColumnInternal(s, c, fields[c], initial[size_t(c)]));
        ++count;
    }
    s.Reset();
    return count;
}

// Built on first use and kept per table. Values must be bound in the order of the table's key
// fields.
const QString& PsStore::KeyCondition(const TableDef& table) const
{
    QString& where = keyConditions_[table.name];
    if (where.isEmpty()) {
        QStringList conditions;
        // Field 0, the client, is left out because the statements that use this text bind it
        // separately.
        for (int k : table.keys)
            if (k != 0)
                conditions << QuoteName(table.layout->field(k).name) + QStringLiteral(" = ?");
        where = conditions.join(QStringLiteral(" AND "));
    }
    return where;
}

// Unlike KeyCondition this keeps all key fields, the client included.
const QString& PsStore::KeyOrder(const TableDef& table) const
{
    QString& order = keyOrders_[table.name];
    if (order.isEmpty()) {
        QStringList columns;
        for (int k : table.keys)
            columns << QuoteName(table.layout->field(k).name);
        order = columns.join(QLatin1Char(','));
    }
    return order;
}

// Needs one value for each key field after the client, in key order. No row is converted, which
// makes it cheaper than Find when only presence matters.
bool PsStore::Exists(const TableDef& table, const QStringList& keyValues) const
{
    Statement& s = Prepared(QStringLiteral("SELECT 1 FROM %1 WHERE MANDT = ? AND %2")
                                .arg(QuoteName(table.name), KeyCondition(table)));
    s.Bind(1, client_);
    for (int i = 0; i < keyValues.size(); ++i)
        s.Bind(i + 2, keyValues[i]);
    const bool found = s.Step();
    s.Reset();
    return found;
}

std::optional<StoredRow> PsStore::Find(const TableDef& table, const QStringList& keyValues) const
{
    // One statement per table, made once: an update call looks up thousands of rows by their key.
    Statement*& statement = finds_[table.name];
    if (!statement) {
        const QString& key = KeyCondition(table);
        // A table with no key field besides the client gets no extra condition, and the first row
        // of the client is returned.
        statement = &Prepared(QStringLiteral("SELECT * FROM %1 WHERE MANDT = ?%2")
                                  .arg(QuoteName(table.name), key.isEmpty() ? QString() : QStringLiteral(" AND ") + key));
    }
    Statement& s = *statement;
    s.Bind(1, client_);
    for (int i = 0; i < keyValues.size(); ++i)
        s.Bind(i + 2, keyValues[i]);
    std::optional<StoredRow> row;
    if (s.Step())
        row = CurrentRow(s, table);
    s.Reset();
    return row;
}

void PsStore::Write(const TableDef& table, const StoredRow& row)
{
    auto& writer = writers_[table.name];
    if (!writer)
        writer = std::make_shared<RowWriter>(system_.db(), table);
    writer->Write(client_, row);
}

// Uses writers of its own, made with false as last argument, so a table can be served by Write and
// Insert side by side. Apply takes a false result as "already exists".
bool PsStore::Insert(const TableDef& table, const StoredRow& row)
{
    auto& writer = inserters_[table.name];
    if (!writer)
        writer = std::make_shared<RowWriter>(system_.db(), table, false);
    return writer->Write(client_, row);
}

// Compares with the row as read and writes only if some field differs, and then the whole row.
void PsStore::Write(const TableDef& table, const StoredRow& row, const StoredRow& stored)
{
    const auto& fields = table.layout->fields();
    for (int i = 0; i < fields.size(); ++i) {
        // The client is supplied by the store on writing, so a difference there does not count as
        // a change.
        if (i == 0 && table.clientDependent)
            continue;
        // What the writer would store (a missing value goes as the initial one) against what was read.
        const QString value = i < row.size() && !row[i].isNull() ? row[i] : sapgui::InitialValue(fields[i]);
        // A stored row that is too short counts as changed.
        if (i >= stored.size() || value != stored[i]) {
            Write(table, row);
            return;
        }
    }
}

// Each SQL text is prepared once. The statements are held by pointer, so references handed out
// earlier stay valid when more are added.
Statement& PsStore::Prepared(const QString& sql) const
{
    auto& statement = statements_[sql];
    if (!statement)
        statement = std::make_shared<Statement>(system_.db().handle(), sql);
    return *statement;
}

// The map is indexed by output field and holds storage positions. Output fields without a storage
// field keep what AppendRow gave them.
void PsStore::Append(const StoredRow& row, const QVector<int>& toStorage, sapgui::Table& out)
{
    const int r = out.AppendRow();
    for (int f = 0; f < toStorage.size(); ++f)
        if (toStorage[f] >= 0)
            out.SetCell(r, f, row[toStorage[f]]);
}

// The same mapping for a single structure; its unmapped fields keep their present values.
void PsStore::Fill(const StoredRow& row, const QVector<int>& toStorage, sapgui::Structure& out)
{
    for (int f = 0; f < toStorage.size(); ++f)
        if (toStorage[f] >= 0)
            out.SetCell(f, row[toStorage[f]]);
}

} // namespace sapsim
