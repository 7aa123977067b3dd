// The game's preference store: typed values under text keys, read from memory, saved once a frame.
#pragma once

#include "servers/prefs/value.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace br {

namespace prefs {
class PrefsFile;
}

// Values live in a map; writes mark keys dirty and commit() saves all of a frame in one SQLite
// transaction, so a value written in a finished frame survives a killed process. Not thread-safe.
class PrefStore {
public:
    using LogFn = std::function<void(const std::string&)>;
    enum class Kind { Int, Float, String };

    // Opens or creates the file at `path`, creating its directory. A damaged file (not a database,
    // corrupt, failing its integrity check) is moved with its logs into the folder
    // "<path>.damaged-YYYYMMDD-HHMMSS[-N]" and a fresh store started. A file that cannot be opened
    // for any other reason (permissions, descriptors, not a regular file) or a directory that
    // cannot be written gives a store kept in memory for this run and the files are left alone.
    // Either is logged. Never throws. The caller holds the folder's lock (FolderLock). A stored
    // row that fails `policy.check` is dropped with a line to the log and removed at the next
    // commit; the key reads as its default.
    static std::unique_ptr<PrefStore> open(const std::string& path, LogFn log,
                                           prefs::KeyPolicy policy = {});
    // What the file holds, read into a store that never writes it; `reason` goes into the log line.
    static std::unique_ptr<PrefStore> read_into_memory(const std::string& path, LogFn log,
                                                       const std::string& reason,
                                                       prefs::KeyPolicy policy = {});
    // A store that was never meant to outlive the run (nothing it holds counts as lost).
    static std::unique_ptr<PrefStore> in_memory();

    // Missing keys, and keys holding another kind, read as zero / 0.0f / "".
    int get_int(const std::string& key) const;
    float get_float(const std::string& key) const;
    std::string get_string(const std::string& key) const;
    bool has(const std::string& key) const;
    std::optional<Kind> kind(const std::string& key) const;

    // Writes take effect in memory at once; the disk sees them at the next commit(). Writing the
    // value a key already holds changes nothing.
    void set_int(const std::string& key, int value);
    void set_float(const std::string& key, float value);
    void set_string(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Saves every dirty key and queued event in one transaction; nothing to save, nothing done.
    // A failed commit is logged once and everything stays dirty for the next try. When progress
    // (a key the policy saves at once) is among them, the log is folded into the main file too,
    // so that progress never depends on the -wal. A store whose file or folder went away makes
    // them again first and writes everything it holds into them.
    void commit();
    // The end of a frame, `now` in seconds of any steady clock: commits at once when progress
    // changed, otherwise at most once every kBatchSeconds.
    void end_frame(double now);
    static constexpr double kBatchSeconds = 1.0;
    // Keys and events waiting for commit().
    std::size_t dirty_count() const;
    // Whether what the game changes now is failing to reach the disk: commits fail, or the file
    // could not be opened and the run plays from memory.
    bool saving_fails() const { return commit_failing_ || fallback_; }
    // Changes (keys and events) this run made that never reached the file it was meant to save
    // to; 0 for a store that was never meant to be saved.
    std::size_t unsaved_count() const;

    // Analytics events go to the "events" table of the same file with the next commit().
    void append_event(const std::string& name,
                      const std::vector<std::pair<std::string, int>>& values);
    // Every event, saved and waiting, as "NAME|KEY=VALUE|KEY=VALUE" in the order appended.
    std::vector<std::string> events() const;

    struct Entry {
        std::string key;
        Kind kind;
        std::string value;
    };
    // Every key with its kind and value as text, sorted by key.
    std::vector<Entry> entries() const;

    // A message for the player about this store, once ("" when there is none, or it was taken):
    // a damaged file was repaired or set aside, the folder was made again.
    std::string take_notice() { return std::exchange(notice_, std::string()); }
    // Called when the folder went away, before it is made again: takes the folder's lock anew
    // and says whether this run still owns the folder.
    void set_reclaim_folder(std::function<bool()> reclaim) { reclaim_folder_ = std::move(reclaim); }

    bool persistent() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // How many commits have reached the file so far: a host that copies the file elsewhere (the
    // browser's storage) copies it when this moves, instead of watching the file.
    std::uint64_t commits() const { return commits_; }

private:
    // Only the factories make stores; the token keeps the constructor theirs.
    struct Token {
        explicit Token() = default;
    };

public:
    PrefStore(Token, std::string path, LogFn log, std::unique_ptr<prefs::PrefsFile> file);
    ~PrefStore();  // commits what is still dirty
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

private:
    static std::unique_ptr<PrefStore> open_or_recover(const std::string& path, const LogFn& log,
                                                      const prefs::KeyPolicy& policy);
    static std::unique_ptr<PrefStore> recover_damaged(const std::string& path, const LogFn& log,
                                                      const prefs::KeyPolicy& policy,
                                                      const std::string& damage);
    static std::unique_ptr<PrefStore> keep_in_memory(const std::string& path, const LogFn& log,
                                                     const std::string& reason, bool read_existing,
                                                     const prefs::KeyPolicy& policy);
    // Drops the loaded rows the policy refuses; a store that saves removes them from its file.
    void adopt(prefs::ValueMap values);

    template <class T>
    T get(const std::string& key) const;
    void set(const std::string& key, prefs::Value value);
    void mark_dirty(const std::string& key);
    bool commit_to_file();
    bool file_went_away() const;
    void make_file_again();
    void fold_log();
    void note_identity();
    void log(const std::string& line) const;

    std::string path_;
    LogFn log_;
    prefs::KeyPolicy policy_;
    std::unique_ptr<prefs::PrefsFile> file_;  // null: kept in memory only
    prefs::ValueMap values_;
    std::set<std::string> dirty_;  // ordered, so a frame's rows are written in a stable order
    std::vector<prefs::Event> pending_events_;
    std::vector<prefs::Event> memory_events_;  // saved events of a store without a file
    bool commit_failing_ = false;
    bool progress_dirty_ = false;           // a key saved at once waits for commit()
    bool checkpoint_owed_ = false;          // progress reached the log but not yet the main file
    double last_commit_ = -1e300;           // end_frame()'s clock at its last commit
    std::uint64_t device_ = 0, inode_ = 0;  // the file as opened, to see it replaced or gone
    std::function<bool()> reclaim_folder_;
    std::string notice_;
    std::uint64_t commits_ = 0;
    bool fallback_ = false;            // kept in memory because the file could not be used
    std::set<std::string> lost_keys_;  // a fallback store's changed keys
    std::size_t lost_events_ = 0;      // and its events
};

// Removes from `values` every row `check` refuses, each with a line to `log`; returns their keys.
std::vector<std::string> drop_refused(prefs::ValueMap& values, const prefs::KeyPolicy& policy,
                                      const PrefStore::LogFn& log);

// $XDG_DATA_HOME/bottle-range, else $HOME/.local/share/bottle-range, else the same under the
// home folder of the password database; empty when there is no home folder at all.
std::string default_data_dir();
// What to say when default_data_dir() is empty.
constexpr const char* kNoDataDirMessage =
    "cannot tell where to keep your progress: HOME is not set and the password database names "
    "no home folder for this user; set HOME or pass --data-dir DIR";

}  // namespace br
