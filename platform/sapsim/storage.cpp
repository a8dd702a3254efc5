// SPDX-License-Identifier: MIT
#include "platform/sapsim/storage.h"

#include "platform/sapgui/cell.h"

namespace sapsim {

using sapgui::AbapType;

void BindInternal(Statement& statement, int index, const sapgui::FieldDef& field, const QString& internal)
{
    if (field.type == AbapType::Int4)
        statement.Bind(index, qint64(internal.toLongLong()));
    else if (sapgui::IsNumeric(field.type))
        statement.Bind(index, internal.toDouble());
    else
        statement.Bind(index, internal);
}

QString ColumnInternal(const Statement& statement, int column, const sapgui::FieldDef& field)
{
    if (field.type == AbapType::Int4)
        return QString::number(statement.Int(column));
    if (field.type == AbapType::Fltp)
        return QString::number(statement.Double(column), 'g', 17);
    if (sapgui::IsNumeric(field.type))
        return QString::number(statement.Double(column), 'f', field.decimals);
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
    if (bytes == initial.size() && QLatin1StringView(raw, bytes) == initial)
        return initial;
    return statement.RepeatedText(column, raw, bytes);
}

namespace {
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

RowWriter::RowWriter(Database& db, const TableDef& table, bool replace)
    : table_(table), statement_(db.handle(), InsertSql(table, replace))
{
}

void RowWriter::Write(const QString& client, const QVector<QString>& values)
{
    const auto& fields = table_.layout->fields();
    for (int i = 0; i < fields.size(); ++i) {
        if (i == 0 && table_.clientDependent) {
            statement_.Bind(1, client);
            continue;
        }
        const QString value = i < values.size() && !values[i].isNull() ? values[i] : sapgui::InitialValue(fields[i]);
        BindInternal(statement_, i + 1, fields[i], value);
    }
    statement_.Run();
}

} // namespace sapsim
