// Opening the preference store: its directory, moving a damaged file aside, the in-memory fallback.
#include "servers/prefs/encoding.hpp"
#include "servers/prefs/prefs_file.hpp"
#include "servers/prefs/private_files.hpp"
#include "servers/prefs/store.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace br {

namespace fs = std::filesystem;

namespace {

// The store's file and the logs SQLite keeps beside it, in the order they are moved.
constexpr const char* kSuffixes[] = {"-wal", "-shm", "-journal", ""};
constexpr const char* kStaging = ".moving";

void say(const PrefStore::LogFn& log, const std::string& line) {
    if (log) log(line);
}

bool taken(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string free_aside_name(const std::string& path) {
    const std::string base = path + ".damaged-" + local_timestamp();
    std::string name = base;
    for (int n = 1; taken(name) || taken(name + kStaging); ++n)
        name = fmt::format("{}-{}", base, n);
    return name;
}

// Puts back what a move killed half-way left in a staging folder, so the store and its logs are
// together again before anyone opens them; a later open moves them aside whole.
void finish_interrupted_move(const std::string& path, const PrefStore::LogFn& log) {
    const fs::path dir = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 7 ||
            name.compare(name.size() - 7, 7, kStaging) != 0 || !entry.is_directory(error))
            continue;
        const std::string base = fs::path(path).filename().string();
        bool clean = true;
        for (const char* suffix : kSuffixes) {
            const fs::path staged = entry.path() / (base + suffix);
            if (!taken(staged.string())) continue;
            if (taken(path + suffix)) {
                clean = false;  // never overwrite: leave both for whoever looks into it
                continue;
            }
            fs::rename(staged, path + suffix, error);
            if (error) clean = false;
        }
        if (clean) fs::remove(entry.path(), error);
        say(log, fmt::format("prefs: put back the files of an interrupted move from {}",
                             entry.path().string()));
    }
}

// Moves a damaged file out of the way together with its logs, which may hold its newest frames.
// They go into a staging folder one by one and the folder is then renamed to its dated name: that
// one rename is the move, and a kill before it is undone by finish_interrupted_move().
bool move_aside(const std::string& path, std::string& aside, std::string& why) {
    aside = free_aside_name(path);
    const std::string staging = aside + kStaging;
    const std::string base = fs::path(path).filename().string();
    if (::mkdir(staging.c_str(), 0700) != 0) {
        why = fmt::format("its folder {} cannot be made: {}", staging, errno_text(errno));
        return false;
    }
    std::error_code error;
    for (const char* suffix : kSuffixes) {
        if (!error && taken(path + suffix))
            fs::rename(path + suffix, fs::path(staging) / (base + suffix), error);
    }
    if (!error) fs::rename(staging, aside, error);
    if (error) {
        why = fmt::format("it could not be moved aside: {}", error.message());
        return false;
    }
    return true;
}

// SQLite creates its log files beside the store, so ask the directory itself whether it takes a
// new file (permission bits do not tell: they do not bind root, nor a read-only mount). The probe
// is a fresh name made with O_EXCL, so no planted link can turn it into a write elsewhere.
bool make_writable_directory(const std::string& path, std::string& why) {
    const fs::path dir = fs::path(path).parent_path();
    std::error_code error;
    prefs::create_private_directories(dir.string(), error);
    if (error) {
        why = fmt::format("its directory {} cannot be created: {}", dir.string(), error.message());
        return false;
    }
    std::string probe = path + ".probe-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        why = fmt::format("its directory is not writable: {}", errno_text(errno));
        return false;
    }
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) {
        why = "its directory does not let files be removed";
        return false;
    }
    return true;
}

// SQLite gives its logs the mode of the store, so a store made private keeps them private.
bool make_private_store(const std::string& path, std::string& why) {
    std::error_code error;
    if (prefs::create_private_file(path, error)) return true;
    why = fmt::format("it cannot be created: {}", error.message());
    return false;
}

// What a damaged store's copy set aside still holds, by the key rules; the count of rows read.
std::size_t salvage_aside(const std::string& path, const std::string& aside,
                          const prefs::KeyPolicy& policy, const PrefStore::LogFn& log,
                          prefs::ValueMap& values, std::vector<prefs::Event>& events) {
    const std::string copy = (fs::path(aside) / fs::path(path).filename()).string();
    const std::size_t read = prefs::PrefsFile::salvage(copy, values, events, log);
    drop_refused(values, policy, log);
    return read;
}

// A FIFO would hang the open, a device or a folder is nobody's store: leave such things alone.
bool is_usable_kind(const std::string& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return true;
        why = "it is not a regular file";
        return false;
    }
    if (errno == ENOENT || errno == ENOTDIR) return true;  // no file yet: the folder decides
    why = fmt::format("it cannot be looked at: {}", errno_text(errno));
    return false;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, LogFn log,
                                           prefs::KeyPolicy policy) {
    try {
        return open_or_recover(path, log, policy);
    } catch (const std::exception& error) {
        return keep_in_memory(path, log, error.what(), false, policy);
    }
}

std::unique_ptr<PrefStore> PrefStore::read_into_memory(const std::string& path, LogFn log,
                                                       const std::string& reason,
                                                       prefs::KeyPolicy policy) {
    std::string why;
    return keep_in_memory(path, log, reason, is_usable_kind(path, why), policy);
}

std::unique_ptr<PrefStore> PrefStore::open_or_recover(const std::string& path, const LogFn& log,
                                                      const prefs::KeyPolicy& policy) {
    std::string why;
    if (!is_usable_kind(path, why)) return keep_in_memory(path, log, why, false, policy);
    if (!make_writable_directory(path, why)) return keep_in_memory(path, log, why, true, policy);
    finish_interrupted_move(path, log);
    if (!make_private_store(path, why)) return keep_in_memory(path, log, why, false, policy);

    prefs::ValueMap values;
    auto opened = prefs::PrefsFile::open_for_writing(path, values, log);
    if (opened.problem == prefs::PrefsFile::Problem::Damaged)
        return recover_damaged(path, log, policy, opened.reason);
    if (!opened.file) return keep_in_memory(path, log, opened.reason, true, policy);
    auto store = std::make_unique<PrefStore>(Token{}, path, log, std::move(opened.file));
    store->policy_ = policy;
    store->note_identity();
    store->adopt(std::move(values));
    return store;
}

// A damaged file goes aside whole, as found; every row of it that still reads and keeps its
// key's rule is carried into a fresh store, which saves them at once.
std::unique_ptr<PrefStore> PrefStore::recover_damaged(const std::string& path, const LogFn& log,
                                                      const prefs::KeyPolicy& policy,
                                                      const std::string& damage) {
    std::string aside, why;
    if (!move_aside(path, aside, why)) {
        return keep_in_memory(path, log, fmt::format("it is damaged ({}) and {}", damage, why),
                              false, policy);
    }
    prefs::ValueMap kept, ignored;
    std::vector<prefs::Event> events;
    const std::size_t read = salvage_aside(path, aside, policy, log, kept, events);
    say(log, fmt::format("prefs: {} was damaged ({}); moved it and its logs to {} and carried {} "
                         "of its {} readable value(s) and {} event(s) into a fresh store",
                         path, damage, aside, kept.size(), read, events.size()));
    if (!make_writable_directory(path, why) || !make_private_store(path, why))
        return keep_in_memory(path, log, why, false, policy);
    auto opened = prefs::PrefsFile::open_for_writing(path, ignored, log);
    if (!opened.file) return keep_in_memory(path, log, opened.reason, false, policy);
    auto store = std::make_unique<PrefStore>(Token{}, path, log, std::move(opened.file));
    store->policy_ = policy;
    store->note_identity();
    store->notice_ = kept.empty() ? "Your progress could not be read and was set aside in " + aside
                                  : "Your progress was repaired";
    store->values_ = std::move(kept);
    for (const auto& [key, value] : store->values_) store->dirty_.insert(key);
    store->pending_events_ = std::move(events);
    store->progress_dirty_ = true;
    store->commit();
    return store;
}

// A store for this run only. When the file exists but cannot be written, what it holds is still
// read, so the player keeps their settings for this run; the files themselves are left alone.
std::unique_ptr<PrefStore> PrefStore::keep_in_memory(const std::string& path, const LogFn& log,
                                                     const std::string& reason, bool read_existing,
                                                     const prefs::KeyPolicy& policy) {
    auto store = std::make_unique<PrefStore>(Token{}, path, log, nullptr);
    store->fallback_ = true;
    store->policy_ = policy;
    std::string read = "nothing was read from it";
    if (read_existing && !taken(path)) read = "there is no saved file yet";
    if (read_existing && taken(path)) {
        prefs::ValueMap values;
        std::vector<prefs::Event> events;
        const auto opened = prefs::PrefsFile::open_for_reading(path, values, events, log);
        if (opened.file) {
            drop_refused(values, policy, log);
            read = fmt::format("its {} saved value(s) were read", values.size());
            store->values_ = std::move(values);
            store->memory_events_ = std::move(events);
        } else {
            read = fmt::format("its saved values could not be read either: {}", opened.reason);
        }
    }
    say(log, fmt::format("prefs: cannot save to {} ({}); preferences are kept in memory for this "
                         "run ({}) and nothing there is changed",
                         path, reason, read));
    return store;
}

void PrefStore::note_identity() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return;
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
}

// The file at the store's path is no longer the one it has open: removed with its folder, or
// replaced. A path that cannot be looked at for other reasons is left to the commit to fail.
bool PrefStore::file_went_away() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    return static_cast<std::uint64_t>(st.st_dev) != device_ ||
           static_cast<std::uint64_t>(st.st_ino) != inode_;
}

// Everything this run holds goes into a new file at the same path, the saved events too (the old
// file, still open, reads them). Without a folder this run still owns, it plays from memory.
void PrefStore::make_file_again() {
    std::vector<prefs::Event> saved;
    (void)file_->read_events(saved, log_);
    file_.reset();
    std::string why = "another game owns the folder now";
    std::unique_ptr<prefs::PrefsFile> fresh;
    if ((!reclaim_folder_ || reclaim_folder_()) && make_writable_directory(path_, why) &&
        make_private_store(path_, why)) {
        prefs::ValueMap found;
        auto opened = prefs::PrefsFile::open_for_writing(path_, found, log_);
        fresh = std::move(opened.file);
        if (!fresh) why = opened.reason;
    }
    if (!fresh) {
        fallback_ = true;
        memory_events_ = std::move(saved);
        log(
            fmt::format("prefs: {} went away while the game ran and cannot be made again ({}); "
                        "preferences are kept in memory for this run",
                        path_, why));
        return;
    }
    file_ = std::move(fresh);
    note_identity();
    for (const auto& [key, value] : values_) dirty_.insert(key);
    pending_events_.insert(pending_events_.begin(), saved.begin(), saved.end());
    progress_dirty_ = true;
    log(
        fmt::format("prefs: {} went away while the game ran; made it again with this run's {} "
                    "value(s) and {} event(s)",
                    path_, values_.size(), pending_events_.size()));
    notice_ = "The save folder was removed; your progress was saved again";
}

std::vector<std::string> drop_refused(prefs::ValueMap& values, const prefs::KeyPolicy& policy,
                                      const PrefStore::LogFn& log) {
    std::vector<std::string> refused;
    if (!policy.check) return refused;
    for (auto it = values.begin(); it != values.end();) {
        const std::string why = policy.check(it->first, it->second);
        if (why.empty()) {
            ++it;
            continue;
        }
        say(log, fmt::format("prefs: stored key \"{}\" {}; it reads as unset",
                             prefs::printable(it->first), prefs::printable(why, 200)));
        refused.push_back(it->first);
        it = values.erase(it);
    }
    return refused;
}

void PrefStore::adopt(prefs::ValueMap values) {
    values_ = std::move(values);
    for (const std::string& key : drop_refused(values_, policy_, log_)) mark_dirty(key);
}

namespace {

// The user's home folder as the password database has it; empty when it has none (or only a
// relative one).
std::string home_from_password_database() {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
    return found->pw_dir;
}

}  // namespace

std::string default_data_dir() {
    // XDG says a relative $XDG_DATA_HOME is invalid and is to be ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/') {
        return (fs::path(data_home) / "bottle-range").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "bottle-range").string();
    }
    // Without HOME (a service, `env -i`) the password database still knows the home folder.
    const std::string from_passwd = home_from_password_database();
    if (!from_passwd.empty())
        return (fs::path(from_passwd) / ".local" / "share" / "bottle-range").string();
    return {};  // nowhere: the caller refuses rather than write into whatever folder it runs in
}

}  // namespace br
