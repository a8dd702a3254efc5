// SPDX-License-Identifier: MIT
#pragma once
// A thin owner of an SQLite connection and its prepared statements. Values always go in through
// bindings; statement texts are built only from dictionary names.

#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace sapsim {

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const QString& text); // index from 1
    Statement& Bind(int index, double value);
    Statement& Bind(int index, qint64 value);
    Statement& BindNull(int index);
    // Binds the parameters in order from 1.
    template <typename... Args>
    Statement& BindAll(const Args&... args)
    {
        int i = 0;
        (Bind(++i, args), ...);
        return *this;
    }
    // True while a row is there.
    bool Step();
    void Reset();
    void Run() { Step(); Reset(); }

    QString Text(int column) const;
    double Double(int column) const;
    qint64 Int(int column) const;
    bool IsNull(int column) const;
    const unsigned char* RawText(int column, int* bytes) const;
    // The text of raw (a column's bytes), the same string as for this column's row before when the bytes
    // are the same ASCII: stored rows repeat most values, and a shared string needs no new one.
    QString RepeatedText(int column, const char* raw, int bytes) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    struct Repeated {
        QString text;
        bool ascii = false;
    };
    mutable std::vector<Repeated> repeated_;
    // The bound texts in UTF-8, by parameter: SQLite reads them in place until the next bind or reset,
    // and each keeps its room for the next row.
    std::vector<std::string> bound_;
};

class Database {
public:
    // Opens or creates the file; raises a run-time error when it cannot. With create false a missing
    // file is not made.
    explicit Database(const QString& path, bool create = true);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const QString& sql);
    sqlite3* handle() const { return db_; }
    // Whether the last failure was another connection holding the database.
    bool Busy() const;
    // How long a statement waits for another connection's lock before it fails.
    void SetBusyTimeout(int milliseconds);
    const QString& path() const { return path_; }

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};

// A dictionary name fit to appear quoted in a statement (letters, digits, "_" and "/").
QString QuoteName(const QString& name);

} // namespace sapsim
