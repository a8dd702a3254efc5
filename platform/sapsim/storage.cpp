// SPDX-License-Identifier: MIT
#include "platform/sapsim/storage.h"

#include "platform/runtime/text.h"
#include "platform/sapgui/cell.h"

#include <algorithm>
#include <charconv>

namespace sapsim {

using sapgui::AbapType;

namespace {

// v with `decimals` places, as QString::number(v, 'f', decimals) writes it, without Qt's locale machinery:
// a stored amount holds no more places than its field, so its shortest form padded with zeros is exact.
QString Fixed(double v, int decimals)
{
    // to_chars may fill only the first 32 characters; the other 32 hold a point and up to 30
    // zeros, hence the limit on decimals below.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text - 32, v, std::chars_format::fixed);
    const char* point = error == std::errc() ? std::find(text, end, '.') : end;
    const int places = point == end ? 0 : int(end - point - 1);
    // A number too long for the buffer, or with more places than the field has, goes to Qt, which
    // rounds it; padding alone could not shorten it.
    if (error != std::errc() || places > decimals || decimals > 30)
        return QString::number(v, 'f', decimals);
    // With 2 decimals, 7 is written as "7", gets its point here and two zeros below: "7.00". 12.5
    // with 3 decimals has one place already and gets two zeros: "12.500".
    char* out = end;
    if (decimals > 0 && point == end)
        *out++ = '.';
    out = std::fill_n(out, decimals - places, '0');
    return QString::fromLatin1(text, out - text);
}

} // namespace

// The branches must match those of ColumnInternal, which reads the column back by the same field
// type. Text that is no number is bound as 0, since Qt's conversions answer 0 for it.
void BindInternal(Statement& statement, int index, const sapgui::FieldDef& field, const QString& internal)
{
    if (field.type == AbapType::Int4)
        statement.Bind(index, qint64(internal.toLongLong()));
    else if (sapgui::IsNumeric(field.type)) {
        // Stored amounts are plain decimals, read without Qt's number parser.
        const std::optional<double> plain = rt::PlainDouble(internal);
        statement.Bind(index, plain ? *plain : internal.toDouble());
    }
    else
        statement.Bind(index, internal);
}

QString ColumnInternal(const Statement& statement, int column, const sapgui::FieldDef& field)
{
    if (field.type == AbapType::Int4)
        return QString::number(statement.Int(column));
    // 17 significant digits are enough to get the same double back from the text.
    if (field.type == AbapType::Fltp)
        return QString::number(statement.Double(column), 'g', 17);
    if (sapgui::IsNumeric(field.type))
        return Fixed(statement.Double(column), field.decimals);
    return statement.Text(column);
}

QString ColumnInternal(const Statement& statement, int column, const sapgui::FieldDef& field, const QString& initial)
{
    if (sapgui::IsNumeric(field.type))
        return statement.Double(column) == 0.0 ? initial : ColumnInternal(statement, column, field);
    int bytes = 0;
    const auto* raw = reinterpret_cast<const char*>(statement.RawText(column, &bytes));
    if (bytes == 0)
        return QString();
    // Comparing the raw bytes avoids building a string just to find that it equals the initial
    // value.
    if (bytes == initial.size() && QLatin1StringView(raw, bytes) == initial)
        return initial;
    return statement.RepeatedText(column, raw, bytes);
}

namespace {
// Names the columns in layout order, so the mark at position i + 1 belongs to field i; Write
// relies on this when it binds.
QString InsertSql(const TableDef& table, bool replace)
{
    QStringList names, marks;
    for (const auto& f : table.layout->fields()) {
        names << QuoteName(f.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT %1INTO %2 (%3) VALUES (%4)")
        .arg(replace ? QStringLiteral("OR REPLACE ") : QStringLiteral("OR IGNORE "), QuoteName(table.name),
             names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}
} // namespace

// The table definition is kept by reference and must outlive the writer.
RowWriter::RowWriter(Database& db, const TableDef& table, bool replace)
    : table_(table), statement_(db.handle(), InsertSql(table, replace))
{
}

bool RowWriter::Write(const QString& client, const QVector<QString>& values)
{
    const auto& fields = table_.layout->fields();
    for (int i = 0; i < fields.size(); ++i) {
        // In a client-dependent table the first field is the client: it comes from the argument,
        // and whatever values holds at index 0 is ignored. Other tables take field 0 from values
        // like the rest.
        if (i == 0 && table_.clientDependent) {
            statement_.Bind(1, client);
            continue;
        }
        // Only a null or missing value becomes the initial one; an empty string that is not null
        // is written as it is.
        const QString value = i < values.size() && !values[i].isNull() ? values[i] : sapgui::InitialValue(fields[i]);
        BindInternal(statement_, i + 1, fields[i], value);
    }
    statement_.Step();
    // Every column is bound again for the next row: clearing the bindings would be work for nothing.
    sqlite3_reset(statement_.handle());
    // SQLite counts 0 changed rows when OR IGNORE skips an existing key, and 1 for a row inserted
    // or replaced.
    return sqlite3_changes(sqlite3_db_handle(statement_.handle())) > 0;
}

} // namespace sapsim
