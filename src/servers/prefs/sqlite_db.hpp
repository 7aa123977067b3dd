// A thin RAII layer over SQLite's C API: a connection, prepared statements, result codes as values.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace br::sqlite {

// An SQLite result code with the connection's message; the store never throws, so errors travel as
// values.
struct Status {
    int code = SQLITE_OK;
    std::string message;

    bool ok() const { return code == SQLITE_OK; }
    int primary() const { return code & 0xff; }
};

class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}

    explicit operator bool() const { return stmt_ != nullptr; }

    void bind_null(int index);
    void bind_int64(int index, std::int64_t value);
    void bind_double(int index, double value);
    // The text must stay alive until the statement is reset: large values are not copied.
    void bind_text(int index, std::string_view text);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for the next use: resets the statement and clears its bindings.
    void reset();

    int column_type(int index) const;
    std::int64_t column_int64(int index) const;
    double column_double(int index) const;
    std::string column_text(int index) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

class Database {
public:
    // `flags` are SQLITE_OPEN_* flags. A failed open leaves `out` closed and says why.
    static Status open(const std::string& path, int flags, Database& out);

    explicit operator bool() const { return db_ != nullptr; }

    Status exec(const char* sql);
    // A statement kept for the life of the connection.
    Status prepare(const char* sql, Statement& out);
    // Runs a statement to its end and resets it, so it never holds a transaction open.
    Status run(Statement& stmt);
    // The first column of the first row of `sql` as text ("" when there is no row).
    Status query_text(const char* sql, std::string& out);

    // Copies every page of `source`'s main database into this one in one read transaction of
    // `source` (SQLite's online backup): a consistent snapshot that never blocks its writer.
    Status copy_from(Database& source);

    // A truncating checkpoint of the write-ahead log; `done` false when a reader kept part of it.
    Status checkpoint(bool& done);

    // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
    void set_busy_timeout(int ms);
    // Whether closing the last connection folds the write-ahead log into the file (SQLite's
    // default).
    void set_checkpoint_on_close(bool on);
    bool read_only() const;
    bool in_transaction() const;
    Status status(int code) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace br::sqlite
