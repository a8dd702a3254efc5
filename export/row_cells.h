// SPDX-License-Identifier: MIT
#pragma once
// Writing the cells of Maintain parameter rows and their update flags by field name.

#include "platform/sapgui/data_object.h"

#include <initializer_list>

inline void Put(sapgui::Table& table, int row, const char* field, const QVariant& value)
{
    table.SetValue(row, QString::fromLatin1(field), value);
}

// "x" in each named field of an update row.
inline void Flag(sapgui::Table& flags, int row, std::initializer_list<const char*> fields)
{
    for (const char* field : fields)
        flags.SetValue(row, QString::fromLatin1(field), QStringLiteral("x"));
}

// Appends rows to a table until it holds row (update tables share the row numbers of their data rows).
inline void AppendUpTo(sapgui::Table& table, int row)
{
    while (table.RowCount() < row)
        table.AppendRow();
}
