// SPDX-License-Identifier: MIT
#pragma once
// The Project System tables (PROJ, PRPS, PRHI, MLST, AFKO, AFVC, AFAB, RESB) hold the BAPI fields under
// their own names, so a parameter row and a stored row meet field by field.

#include "platform/sapgui/data_object.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/dictionary.h"
#include "platform/sapsim/storage.h"

#include <QHash>

#include <memory>
#include <optional>

namespace sapsim {

class System;

// For each field of `from`, the index of the field of the same name in `to`, or -1.
QVector<int> MapFields(const sapgui::Layout& from, const sapgui::Layout& to);

// A stored row in internal forms, in the storage table's field order.
using StoredRow = QVector<QString>;

class PsStore {
public:
    PsStore(System& system, QString client);

    const TableDef& Table(const char* name) const;
    // The rows of a table whose `where` holds ("A = ? AND B = ?" over quoted names), with these values, in
    // the given order (key order when empty).
    QVector<StoredRow> Select(const TableDef& table, const QString& where, const QStringList& values,
                              const QString& orderBy = {}) const;
    // As Select, but straight into a parameter table: only the mapped fields are read.
    int SelectInto(const TableDef& table, const QString& where, const QStringList& values, const QVector<int>& toStorage,
                   sapgui::Table& out, const QString& orderBy = {}) const;
    std::optional<StoredRow> Find(const TableDef& table, const QStringList& keyValues) const;
    // Whether a row with this key exists, without reading it.
    bool Exists(const TableDef& table, const QStringList& keyValues) const;
    void Write(const TableDef& table, const StoredRow& row);
    // Adds the row unless its key exists: false then, and the table is as it was. One look-up fewer than
    // Exists before Write.
    bool Insert(const TableDef& table, const StoredRow& row);
    // Writes the row unless `stored` (the same row as Find read it) already holds exactly these values:
    // an update that changes nothing leaves the table as it is, and costs no write.
    void Write(const TableDef& table, const StoredRow& row, const StoredRow& stored);
    // Appends the row to a parameter table, field by field.
    static void Append(const StoredRow& row, const QVector<int>& toStorage, sapgui::Table& out);
    static void Fill(const StoredRow& row, const QVector<int>& toStorage, sapgui::Structure& out);

    System& system() { return system_; }
    const QString& client() const { return client_; }

private:
    Statement& Prepared(const QString& sql) const;
    // The row the statement stands on, in internal forms.
    static StoredRow CurrentRow(const Statement& s, const TableDef& table);
    Statement& Query(const TableDef& table, const QString& where, const QStringList& values, const QString& orderBy) const;

    System& system_;
    QString client_;
    // Statements are prepared once per store: a call may look up and write thousands of rows.
    mutable QHash<QString, std::shared_ptr<Statement>> statements_;
    mutable QHash<QString, Statement*> finds_; // by table, into statements_: no SQL text built per lookup
    QHash<QString, std::shared_ptr<RowWriter>> writers_, inserters_;
    const QString& KeyCondition(const TableDef& table) const;
    const QString& KeyOrder(const TableDef& table) const;

    mutable QHash<QString, QString> keyConditions_;
    mutable QHash<QString, QString> keyOrders_;
};

} // namespace sapsim
