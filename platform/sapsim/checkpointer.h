// SPDX-License-Identifier: MIT
#pragma once
// Copies a database's write-ahead log into its file on a thread and connection of its own, as a database
// server does its housekeeping apart from its callers: a call that wrote thousands of rows does not wait
// for the copy and its disk syncs.

#include <QString>

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sapsim {

class Checkpointer {
public:
    // Takes over the log copies of `db` (a database in WAL mode at path).
    Checkpointer(sqlite3* db, QString path);
    // Waits for a copy under way; the connection's own close copies the rest.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

private:
    static int Committed(void* self, sqlite3* db, const char* schema, int pages);
    void Request();
    void Loop();

    sqlite3* db_;
    QString path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool stop_ = false;
    std::thread thread_; // started by the first log worth copying: most systems never grow one
};

} // namespace sapsim
