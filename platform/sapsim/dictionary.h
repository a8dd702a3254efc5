// SPDX-License-Identifier: MIT
#pragma once
// The dictionary of a simulated system: every table and structure with its fields in order. It lives in
// the database itself (DD02L tables, DD03L fields), so the Tables Explorer can read it like any table.

#include "platform/sapgui/layout.h"

#include <QHash>
#include <QStringList>

namespace sapsim {

class Database;

struct TableDef {
    QString name;
    QString text;
    bool clientDependent = false; // first field MANDT holds the client
    bool structure = false;       // a structure has no rows
    sapgui::LayoutPtr layout;
    QVector<int> keys; // field indexes of the primary key, in order
};

class Dictionary {
public:
    // From the seed's text form: "TABNAME;TABCLASS;CLIDEP;DDTEXT" and
    // "TABNAME;FIELDNAME;KEYFLAG;DATATYPE;LENG;DECIMALS;DDTEXT" lines, each with a header line.
    static Dictionary FromText(const QStringList& tableLines, const QStringList& fieldLines);
    static Dictionary Load(Database& db);

    // Writes the definitions into DD02L/DD03L and creates the tables with their key indexes, and the
    // secondary indexes of "TABNAME;INDEXNAME;FIELDS" lines (fields comma-separated).
    void Install(Database& db, const QStringList& indexLines = {}) const;
    void Merge(const Dictionary& other);

    const TableDef* Find(const QString& name) const;
    QList<const TableDef*> Tables() const;

private:
    void Add(TableDef def);
    QHash<QString, TableDef> tables_;
    QStringList order_;
};

// Lines of a text resource or file (UTF-8, any line end), without empty lines.
QStringList ReadTextLines(const QString& path);

} // namespace sapsim
