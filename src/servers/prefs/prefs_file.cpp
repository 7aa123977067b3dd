// The preference store's SQLite file: schema, checks on opening, loading, one-transaction writes.
#include "servers/prefs/prefs_file.hpp"

#include "servers/prefs/encoding.hpp"
#include "servers/prefs/row_carver.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace br::prefs {

namespace {

// `fval` has no declared type on purpose: a REAL column stores -0.0f as the integer 0.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ival INTEGER, fval, sval TEXT);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
    " values_json TEXT NOT NULL);";

constexpr const char* kInsertEvent = "INSERT INTO events(name, values_json) VALUES(?1, ?2)";
constexpr const char* kSelectEvents = "SELECT name, values_json FROM events ORDER BY id";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival,"
    " fval = excluded.fval, sval = excluded.sval";

PrefsFile::Problem classify(const sqlite::Status& status) {
    switch (status.primary()) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // the tables are not ours: a statement of ours does not prepare
            return PrefsFile::Problem::Damaged;
        default:
            // Descriptors, permissions, a full disk, locks, I/O: the file may be fine and the
            // machine will not let us use it now. Never move such a file aside.
            return PrefsFile::Problem::Unwritable;
    }
}

// SQLite's integrity report runs over many lines; the log gets one short line.
std::string one_line(std::string text) {
    constexpr std::size_t kMaxLength = 160;
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

// Whether a write-ahead log lies beside the file, a link to one included (it is never followed).
bool log_beside(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path + "-wal", ignored));
}

// The file as an unchanging one: how SQLite reads a WAL-mode file where it cannot create the log's
// index (a read-only directory). Only right when there is no log whose frames it would miss.
std::string immutable_uri(const std::string& path) {
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

PrefsFile::Opened failed(const sqlite::Status& status) {
    return {nullptr, classify(status), status.message};
}

// Reads rows until the end or the first that does not read, each key once: a key already in
// `seen` keeps the value it was first read with.
void scan_values(sqlite::Database& db, const char* sql, ValueMap& values,
                 std::set<std::string>& seen, const LogFn& log) {
    sqlite::Statement scan;
    if (!db.prepare(sql, scan).ok()) return;
    while (scan.step() == SQLITE_ROW) {
        std::string key = scan.column_text(0);
        if (!seen.insert(key).second) continue;
        std::string why;
        if (auto value = decode_value(scan, why)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else if (log) {
            log(fmt::format("prefs: skipped stored key \"{}\": {}", printable(key), why));
        }
    }
}

// What SQLite could not reach (a page whose header or parent is broken), read from the file's
// bytes. Only for keys not read already: a freed page can hold an old copy of a row.
void carve_what_is_missing(const std::string& path, ValueMap& values, std::set<std::string>& seen,
                           const LogFn& log) {
    constexpr std::uintmax_t kMostBytes = 64u << 20;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMostBytes) return;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return;
    sqlite::Database carved;
    if (!sqlite::Database::open(":memory:", SQLITE_OPEN_READWRITE, carved).ok()) return;
    if (carve_rows(bytes, carved) > 0)
        scan_values(carved, "SELECT key, kind, ival, fval, sval FROM carved", values, seen, log);
}

}  // namespace

sqlite::Status PrefsFile::open_checked(const std::string& path, int flags) {
    sqlite::Status s = sqlite::Database::open(path, flags, db_);
    // Until the file proves sound, closing must not fold its log into it: a damaged file and its
    // log are to be moved aside as they were found.
    if (s.ok()) db_.set_checkpoint_on_close(false);
    if (s.ok() && (flags & SQLITE_OPEN_READWRITE) != 0 && db_.read_only()) {
        s = {SQLITE_READONLY, "the file is read-only"};
    }
    if (s.ok()) s = check_sound();
    return s;
}

sqlite::Status PrefsFile::check_sound() {
    sqlite::Status s;
    std::string verdict;
    // The full check: the quick one does not see an index out of step with its rows, and writes
    // to such a file would land on the wrong rows. The store is small, so this costs little.
    if (s.ok()) s = db_.query_text("PRAGMA integrity_check", verdict);
    if (s.ok() && verdict != "ok") s = {SQLITE_CORRUPT, "integrity check: " + one_line(verdict)};
    return s;
}

sqlite::Status PrefsFile::set_up_for_writing() {
    // Tables and statements are set up in a transaction: if the file holds tables that are not
    // ours, the statements fail to prepare and the file is left exactly as it was.
    // A commit writes whole pages, to the log and again to the file when it is folded in: small
    // pages make a frame's few changed rows cost a kilobyte, not four. Only a new, empty file
    // takes the size; one that holds pages keeps its own.
    sqlite::Status s = db_.exec("PRAGMA page_size=1024");
    if (s.ok()) s = db_.exec("BEGIN IMMEDIATE");
    if (s.ok()) s = db_.exec(kSchema);
    if (s.ok()) s = prepare_statements();
    if (s.ok()) s = db_.exec("COMMIT");
    if (!s.ok()) {
        if (db_.in_transaction()) db_.exec("ROLLBACK");
        return s;
    }
    // WAL with NORMAL sync: a committed frame survives a killed process at a fraction of FULL's
    // cost. Where WAL is not available the store still works in SQLite's default mode.
    // In the browser the file lives in memory and reaches lasting storage only as whole-file copies
    // taken between frames: a log there would grow and be copied whole every time, while a rollback
    // journal is gone after each commit and leaves the copies to the database file alone.
#ifdef __EMSCRIPTEN__
    constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
    constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif
    std::string mode;
    s = db_.query_text(kJournalMode, mode);
    if (s.ok()) s = db_.exec("PRAGMA synchronous=NORMAL");
    // Deleted rows are zeroed in the pages a commit writes anyway, so that reading a damaged
    // file's bytes (salvage) never brings back a key the game had removed.
    if (s.ok()) s = db_.exec("PRAGMA secure_delete=FAST");
    return s;
}

sqlite::Status PrefsFile::prepare_statements() {
    sqlite::Status s = db_.prepare(kUpsert, upsert_);
    if (s.ok()) s = db_.prepare("DELETE FROM prefs WHERE key = ?1", erase_);
    if (s.ok()) s = db_.prepare(kInsertEvent, insert_event_);
    if (s.ok()) s = db_.prepare("BEGIN IMMEDIATE", begin_);
    if (s.ok()) s = db_.prepare("COMMIT", commit_);
    if (s.ok()) s = db_.prepare("ROLLBACK", rollback_);
    if (s.ok()) s = db_.prepare(kSelectEvents, select_events_);
    return s;
}

PrefsFile::Opened PrefsFile::open_for_writing(const std::string& path, ValueMap& values,
                                              const LogFn& log) {
    auto file = std::make_unique<PrefsFile>();
    sqlite::Status s = file->open_checked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (s.ok()) s = file->set_up_for_writing();
    if (s.ok()) s = file->load_values(values, log);
    if (!s.ok()) return failed(s);
    file->db_.set_checkpoint_on_close(true);  // sound: leave a tidy file behind at exit
    return {std::move(file), Problem::None, {}};
}

PrefsFile::Opened PrefsFile::open_for_reading(const std::string& path, ValueMap& values,
                                              std::vector<Event>& events, const LogFn& log) {
    auto file = std::make_unique<PrefsFile>();
    // Without a log the file alone is the store: read it as unchanging, which makes no -wal or
    // -shm beside it. With one, SQLite must read the log's frames too.
    const sqlite::Status s =
        log_beside(path)
            ? file->open_checked(path, SQLITE_OPEN_READONLY)
            : file->open_checked(immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return read_opened(std::move(file), s, values, events, log);
}

PrefsFile::Opened PrefsFile::open_snapshot(const std::string& path, ValueMap& values,
                                           std::vector<Event>& events, const LogFn& log) {
    auto file = std::make_unique<PrefsFile>();
    sqlite::Status s;
    {
        sqlite::Database live;
        s = sqlite::Database::open(path, SQLITE_OPEN_READONLY, live);
        if (s.ok()) live.set_busy_timeout(2000);  // a writer's commit takes microseconds
        if (s.ok()) s = sqlite::Database::open(":memory:", SQLITE_OPEN_READWRITE, file->db_);
        if (s.ok()) s = file->db_.copy_from(live);
    }
    if (s.ok()) s = file->check_sound();
    return read_opened(std::move(file), s, values, events, log);
}

PrefsFile::Opened PrefsFile::read_opened(std::unique_ptr<PrefsFile> file, sqlite::Status s,
                                         ValueMap& values, std::vector<Event>& events,
                                         const LogFn& log) {
    if (s.ok()) s = file->db_.prepare(kSelectEvents, file->select_events_);
    if (s.ok()) s = file->load_values(values, log);
    if (s.ok()) s = file->read_events(events, log);
    if (!s.ok()) return failed(s);
    return {std::move(file), Problem::None, {}};
}

std::size_t PrefsFile::salvage(const std::string& path, ValueMap& values,
                               std::vector<Event>& events, const LogFn& log) {
    PrefsFile file;
    sqlite::Status s = sqlite::Database::open(log_beside(path) ? path : immutable_uri(path),
                                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file.db_);
    if (!s.ok()) return 0;
    file.db_.set_checkpoint_on_close(false);
    // A damaged entry of another table in the schema must not hide the rows: with the schema
    // "writable", SQLite passes over entries it cannot parse. The connection only reads.
    (void)file.db_.exec("PRAGMA writable_schema=ON");
    std::set<std::string> seen;
    scan_values(file.db_, "SELECT key, kind, ival, fval, sval FROM prefs NOT INDEXED", values, seen,
                log);
    scan_values(file.db_,
                "SELECT key, kind, ival, fval, sval FROM prefs NOT INDEXED ORDER BY rowid DESC",
                values, seen, log);
    carve_what_is_missing(path, values, seen, log);
    if (file.db_.prepare(kSelectEvents, file.select_events_).ok())
        (void)file.read_events(events, log);  // whatever events read before any damage
    return seen.size();
}

sqlite::Status PrefsFile::checkpoint(bool& done) {
    return db_.checkpoint(done);
}

sqlite::Status PrefsFile::load_values(ValueMap& values, const LogFn& log) {
    sqlite::Status s = db_.prepare("SELECT key, kind, ival, fval, sval FROM prefs", select_values_);
    if (!s.ok()) return s;
    int code = SQLITE_OK;
    while ((code = select_values_.step()) == SQLITE_ROW) {
        std::string key = select_values_.column_text(0);
        std::string why;
        if (auto value = decode_value(select_values_, why)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else if (log) {
            log(fmt::format("prefs: skipped stored key \"{}\": {}", printable(key), why));
        }
    }
    s = db_.status(code == SQLITE_DONE ? SQLITE_OK : code);
    select_values_ = {};  // read once: no need to keep it
    return s;
}

sqlite::Status PrefsFile::write(const std::vector<Change>& changes,
                                const std::vector<Event>& events) {
    sqlite::Status s = db_.run(begin_);
    for (const Change& change : changes) {
        if (s.ok()) s = write_change(change);
    }
    for (const Event& event : events) {
        if (s.ok()) s = write_event(event);
    }
    if (s.ok()) s = db_.run(commit_);
    if (!s.ok() && db_.in_transaction()) db_.run(rollback_);
    return s;
}

sqlite::Status PrefsFile::write_change(const Change& change) {
    if (change.value == nullptr) {
        erase_.bind_text(1, *change.key);
        return db_.run(erase_);
    }
    upsert_.bind_text(1, *change.key);
    bind_value(upsert_, *change.value);
    return db_.run(upsert_);
}

sqlite::Status PrefsFile::write_event(const Event& event) {
    const std::string json = encode_event_values(event.values);
    insert_event_.bind_text(1, event.name);
    insert_event_.bind_text(2, json);
    return db_.run(insert_event_);
}

sqlite::Status PrefsFile::read_events(std::vector<Event>& out, const LogFn& log) {
    int code = SQLITE_OK;
    while ((code = select_events_.step()) == SQLITE_ROW) {
        Event event{select_events_.column_text(0), {}};
        if (decode_event_values(select_events_.column_text(1), event.values)) {
            out.push_back(std::move(event));
        } else if (log) {
            log(fmt::format("prefs: skipped stored event \"{}\": bad values",
                            printable(event.name)));
        }
    }
    sqlite::Status s = db_.status(code == SQLITE_DONE ? SQLITE_OK : code);
    select_events_.reset();
    return s;
}

}  // namespace br::prefs
