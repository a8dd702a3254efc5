// SPDX-License-Identifier: MIT
#pragma once
// Writing the cells of Maintain parameter rows and their update flags by field name (the table keeps each
// name's index).

#include "platform/sapgui/data_object.h"

#include <concepts>
#include <initializer_list>

inline void Put(sapgui::Table& table, int row, const char* field, const QVariant& value)
{
    table.SetValue(row, table.FieldHandle(field), value);
}

// Numbers of these two types alone: any other (a bool, a float) goes as its own variant, as before.
template <typename T>
    requires std::same_as<T, int> || std::same_as<T, double>
inline void Put(sapgui::Table& table, int row, const char* field, T value)
{
    if constexpr (std::same_as<T, double>)
        table.SetNumber(row, table.FieldHandle(field), value);
    else
        table.SetValue(row, table.FieldHandle(field), value);
}

inline void Put(sapgui::Table& table, int row, const char* field, const QString& value)
{
    table.SetText(row, table.FieldHandle(field), value);
}

// "x" in each named field of an update row.
inline void Flag(sapgui::Table& flags, int row, std::initializer_list<const char*> fields)
{
    static const QString x = QStringLiteral("x");
    for (const char* field : fields)
        flags.SetText(row, flags.FieldHandle(field), x);
}

// Appends rows to a table until it holds row (update tables share the row numbers of their data rows).
inline void AppendUpTo(sapgui::Table& table, int row)
{
    while (table.RowCount() < row)
        table.AppendRow();
}
