// SPDX-License-Identifier: MIT
#pragma once
// How a cell's internal form is kept in a column: text as text, numbers as numbers (so that selections
// compare them as numbers), and back.

#include "platform/sapgui/layout.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/dictionary.h"

#include <QHash>

namespace sapsim {

void BindInternal(Statement& statement, int index, const sapgui::FieldDef& field, const QString& internal);
QString ColumnInternal(const Statement& statement, int column, const sapgui::FieldDef& field);
// The same, answering the shared initial value (no new string) for a column that holds it: most cells of
// a wide row are initial.
QString ColumnInternal(const Statement& statement, int column, const sapgui::FieldDef& field, const QString& initial);

// An INSERT OR REPLACE of whole rows of one table, prepared once; without replace a row whose key
// exists stays as it is.
class RowWriter {
public:
    RowWriter(Database& db, const TableDef& table, bool replace = true);
    // values: internal forms by field index; missing ones are initial. The client goes into MANDT.
    // False when the key existed and the writer does not replace.
    bool Write(const QString& client, const QVector<QString>& values);
    const TableDef& table() const { return table_; }

private:
    const TableDef& table_;
    Statement statement_;
};

} // namespace sapsim
