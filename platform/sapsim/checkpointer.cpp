// SPDX-License-Identifier: MIT
#include "platform/sapsim/checkpointer.h"

namespace sapsim {

namespace {
// SQLite's own threshold for a copy, in pages of the log.
constexpr int kLogPages = 1000;
} // namespace

Checkpointer::Checkpointer(sqlite3* db, QString path) : db_(db), path_(std::move(path))
{
    // Replaces SQLite's copy on the committing connection.
    sqlite3_wal_hook(db_, &Checkpointer::Committed, this);
}

Checkpointer::~Checkpointer()
{
    sqlite3_wal_hook(db_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

int Checkpointer::Committed(void* self, sqlite3*, const char*, int pages)
{
    if (pages >= kLogPages)
        static_cast<Checkpointer*>(self)->Request();
    return SQLITE_OK;
}

void Checkpointer::Request()
{
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
}

void Checkpointer::Loop()
{
    sqlite3* own = nullptr;
    if (sqlite3_open_v2(path_.toUtf8().constData(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // Without a connection of its own the log is copied when the database closes.
        sqlite3_close(own);
        return;
    }
    // A connection finds the log at its first read; a copy before it finds nothing to copy.
    sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (stop_)
            break;
        pending_ = false;
        lock.unlock();
        // A passive copy takes no lock a writer or reader waits for; what it cannot copy now waits for the next.
        sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(own);
}

} // namespace sapsim
