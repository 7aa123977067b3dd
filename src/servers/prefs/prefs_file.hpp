// The preference store's SQLite file: opening and checking it, loading it, writing a frame at once.
#pragma once

#include "servers/prefs/sqlite_db.hpp"
#include "servers/prefs/value.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace br::prefs {

// One dirty key of a commit: the value to store, or null when the key was removed.
struct Change {
    const std::string* key;
    const Value* value;
};

class PrefsFile {
public:
    // Why a file could not be used: a damaged one is moved aside, an unwritable one is left alone.
    enum class Problem { None, Damaged, Unwritable };
    struct Opened {
        std::unique_ptr<PrefsFile> file;  // null when `problem` is set
        Problem problem = Problem::None;
        std::string reason;
    };

    // Opens (or creates) the file, checks it, sets it up and loads its values into `values`.
    // Tampered rows are skipped, each with a line to `log`.
    static Opened open_for_writing(const std::string& path, ValueMap& values, const LogFn& log);
    // Loads what an existing file holds without changing it (for a store that cannot write).
    static Opened open_for_reading(const std::string& path, ValueMap& values,
                                   std::vector<Event>& events, const LogFn& log);

    // The same from a copy of the file taken at one instant, for a file another process owns and
    // writes: the copy is read, the file is only read once, and nothing is left beside it.
    static Opened open_snapshot(const std::string& path, ValueMap& values,
                                std::vector<Event>& events, const LogFn& log);

    // Every row of a damaged file that still reads, found without its indexes (which may be what
    // is damaged): rows before and after a damaged one are both reached, by reading the table
    // from each end. Returns how many rows were read; rows that do not decode are logged and left.
    static std::size_t salvage(const std::string& path, ValueMap& values,
                               std::vector<Event>& events, const LogFn& log);

    // Folds the write-ahead log into the main file and empties it, so what was committed no
    // longer needs the log; a reader in the way leaves it for a later try (not an error).
    sqlite::Status checkpoint(bool& done);

    // Writes every change and event in one transaction; on failure nothing of it is kept.
    sqlite::Status write(const std::vector<Change>& changes, const std::vector<Event>& events);
    // Every stored event in the order it was written; malformed rows are skipped with a log line.
    sqlite::Status read_events(std::vector<Event>& out, const LogFn& log);

private:
    sqlite::Status open_checked(const std::string& path, int flags);
    // Loads the values and events of a file opened for reading (`s` says how the open went).
    static Opened read_opened(std::unique_ptr<PrefsFile> file, sqlite::Status s, ValueMap& values,
                              std::vector<Event>& events, const LogFn& log);
    sqlite::Status check_sound();
    sqlite::Status set_up_for_writing();
    sqlite::Status prepare_statements();
    sqlite::Status load_values(ValueMap& values, const LogFn& log);
    sqlite::Status write_change(const Change& change);
    sqlite::Status write_event(const Event& event);

    sqlite::Database db_;  // declared first: the statements below are finalized before it closes
    sqlite::Statement select_values_, select_events_;
    sqlite::Statement upsert_, erase_, insert_event_;
    sqlite::Statement begin_, commit_, rollback_;
};

}  // namespace br::prefs
