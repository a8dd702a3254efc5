// SPDX-License-Identifier: MIT
#include "platform/sapsim/database.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>

namespace sapsim {

namespace {
[[noreturn]] void Fail(sqlite3* db, const QString& what)
{
    rt::Raise(rt::kDeviceIO, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}
} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        Fail(db_, QStringLiteral("Cannot prepare statement"));
    // Sized once: SQLite keeps pointers into these strings, so they must never move.
    bound_.resize(size_t(sqlite3_bind_parameter_count(stmt_)));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, const QString& text)
{
    if (index < 1 || size_t(index) > bound_.size())
        return *this; // SQLite refuses it as out of range
    std::string& utf8 = bound_[size_t(index) - 1];
    const qsizetype n = text.size();
    utf8.resize(size_t(n));
    const QChar* from = text.constData();
    qsizetype i = 0;
    while (i < n && from[i].unicode() < 0x80) {
        utf8[size_t(i)] = char(from[i].unicode());
        ++i;
    }
    if (i < n) {
        const QByteArray converted = text.toUtf8();
        utf8.assign(converted.constData(), size_t(converted.size()));
    }
    sqlite3_bind_text(stmt_, index, utf8.data(), int(utf8.size()), SQLITE_STATIC);
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, qint64 value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(db_, QStringLiteral("Statement failed"));
}

void Statement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

QString Statement::Text(int column) const
{
    const auto* text = sqlite3_column_text(stmt_, column);
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text), bytes) : QString();
}

QString Statement::RepeatedText(int column, const char* raw, int bytes) const
{
    if (size_t(column) >= repeated_.size())
        repeated_.resize(size_t(column) + 1);
    Repeated& last = repeated_[size_t(column)];
    // Only ASCII compares byte for character; other text is converted each time.
    if (last.ascii && last.text.size() == bytes && QLatin1StringView(raw, bytes) == last.text)
        return last.text;
    last.ascii = std::all_of(raw, raw + bytes, [](char c) { return uchar(c) < 0x80; });
    last.text = QString::fromUtf8(raw, bytes);
    return last.text;
}

double Statement::Double(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

qint64 Statement::Int(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

const unsigned char* Statement::RawText(int column, int* bytes) const
{
    const auto* text = sqlite3_column_text(stmt_, column);
    *bytes = sqlite3_column_bytes(stmt_, column);
    return text;
}

Database::Database(const QString& path, bool create) : path_(path)
{
    // A connection serves one thread (threads open their own), so SQLite need not lock around each call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        rt::Raise(rt::kPathFileAccess, QStringLiteral("Cannot open SAP system %1: %2").arg(path, message));
    }
    // A file that is no database fails only here; the destructor does not run for a constructor that
    // throws, so the handle is closed before the error goes on.
    try {
        sqlite3_busy_timeout(db_, 5000);
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A call copies its own writes back into the file (a 1 MB log holds fewer than a middle-sized
        // Maintain writes), instead of leaving up to 4 MB of them to whichever call comes next.
        Exec(QStringLiteral("PRAGMA wal_autocheckpoint=256"));
        // ABAP's LIKE distinguishes case.
        Exec(QStringLiteral("PRAGMA case_sensitive_like=ON"));
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

bool Database::Busy() const
{
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void Database::SetBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db_, milliseconds);
}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

void Database::Exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        rt::Raise(rt::kDeviceIO, QStringLiteral("SAP system database: %1").arg(message));
    }
}

Transaction::Transaction(Database& db) : db_(db)
{
    db_.Exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!done_)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    db_.Exec(QStringLiteral("COMMIT"));
    done_ = true;
}

QString QuoteName(const QString& name)
{
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('/')) || c.unicode() > 127)
            rt::Raise(rt::kInvalidCall, QStringLiteral("Invalid dictionary name %1").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace sapsim
