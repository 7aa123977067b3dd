// The RAII layer over the SQLite C API.
#include "servers/prefs/sqlite_db.hpp"

namespace br::sqlite {

void Statement::bind_null(int index) {
    sqlite3_bind_null(stmt_.get(), index);
}

void Statement::bind_int64(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_.get(), index, value);
}

void Statement::bind_double(int index, double value) {
    sqlite3_bind_double(stmt_.get(), index, value);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, and the explicit size means the
// text needs no terminating zero.
void Statement::bind_text(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::step() {
    return sqlite3_step(stmt_.get());
}

// sqlite3_reset alone keeps the old bindings. Clearing them drops pointers to text the caller may
// free next, and a parameter left unbound in the next use is NULL rather than the previous value.
void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

int Statement::column_type(int index) const {
    return sqlite3_column_type(stmt_.get(), index);
}

std::int64_t Statement::column_int64(int index) const {
    return sqlite3_column_int64(stmt_.get(), index);
}

double Statement::column_double(int index) const {
    return sqlite3_column_double(stmt_.get(), index);
}

std::string Statement::column_text(int index) const {
    // Ask for the text before its length: the conversion to text is what fixes the byte count.
    const auto* text = sqlite3_column_text(stmt_.get(), index);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), index));
    // A NULL column gives a null pointer and becomes "", so callers that must tell it from empty
    // text ask column_type first.
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), size);
}

// The handle lives in a local Database until the open succeeds, so each early return closes it and
// `out` is replaced only at the end.
Status Database::open(const std::string& path, int flags, Database& out) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Database db;
    db.db_.reset(raw);  // even a failed open hands back a handle that must be closed
    // Extended codes keep the detail of an error; Status::primary() masks it down to the basic
    // code.
    if (raw != nullptr) sqlite3_extended_result_codes(raw, 1);
    if (code != SQLITE_OK) {
        return raw != nullptr ? db.status(code) : Status{code, sqlite3_errstr(code)};
    }
    out = std::move(db);
    return {};
}

Status Database::exec(const char* sql) {
    return status(sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr));
}

// A failed prepare leaves `raw` null, so `out` becomes an empty statement and whatever it held
// before is finalized.
Status Database::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out = Statement(raw);
    return status(code);
}

Status Database::run(Statement& stmt) {
    int code = stmt.step();
    while (code == SQLITE_ROW) code = stmt.step();
    // The status is built before the reset, while the connection's message still belongs to this
    // step.
    Status result = status(code == SQLITE_DONE ? SQLITE_OK : code);
    stmt.reset();
    return result;
}

Status Database::query_text(const char* sql, std::string& out) {
    Statement stmt;
    if (Status s = prepare(sql, stmt); !s.ok()) return s;
    out.clear();
    const int code = stmt.step();
    if (code == SQLITE_ROW) out = stmt.column_text(0);
    return status(code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code);
}

// A step count of -1 copies all pages in one call. The finish call must follow whatever the step
// returned, since it frees the backup; it does not report a busy or locked step, so `stepped` is
// looked at separately.
Status Database::copy_from(Database& source) {
    sqlite3_backup* backup = sqlite3_backup_init(db_.get(), "main", source.db_.get(), "main");
    if (backup == nullptr) return status(sqlite3_extended_errcode(db_.get()));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) return source.status(stepped);
    return status(finished);
}

// A busy log is not an error here: the status is ok and only `done` tells the caller to come back.
// Other failures give both an error and `done` false.
Status Database::checkpoint(bool& done) {
    int log_frames = 0, folded = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                               &log_frames, &folded);
    done = code == SQLITE_OK;
    return status(code == SQLITE_BUSY ? SQLITE_OK : code);
}

void Database::set_busy_timeout(int ms) {
    sqlite3_busy_timeout(db_.get(), ms);
}

void Database::set_checkpoint_on_close(bool on) {
    // SQLite's switch is the negative one (no checkpoint on close), hence the inverted value.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

bool Database::read_only() const {
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

bool Database::in_transaction() const {
    // Autocommit is off between BEGIN and the COMMIT or ROLLBACK that ends it.
    return sqlite3_get_autocommit(db_.get()) == 0;
}

// Without an open connection, or when its last error is another one, the text falls back to
// SQLite's generic wording for `code`.
Status Database::status(int code) const {
    if (code == SQLITE_OK) return {};
    // The connection's message is only about this code if it was the last one it produced.
    const bool current = db_ && sqlite3_extended_errcode(db_.get()) == code;
    return {code, current ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)};
}

}  // namespace br::sqlite
