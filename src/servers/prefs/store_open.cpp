// Opening the preference store: its directory, moving a damaged file aside, the in-memory fallback.
#include "servers/prefs/prefs_file.hpp"
#include "servers/prefs/store.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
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
    if (!dir.empty()) fs::create_directories(dir, error);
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

    using Problem = prefs::PrefsFile::Problem;
    prefs::ValueMap values;
    auto opened = prefs::PrefsFile::open_for_writing(path, values, log);
    if (opened.problem == Problem::Damaged) {
        std::string aside;
        if (!move_aside(path, aside, why)) {
            return keep_in_memory(path, log,
                                  fmt::format("it is damaged ({}) and {}", opened.reason, why),
                                  false, policy);
        }
        say(log, fmt::format("prefs: {} was damaged ({}); moved it and its logs to {} and started "
                             "a fresh store",
                             path, opened.reason, aside));
        values.clear();
        opened = prefs::PrefsFile::open_for_writing(path, values, log);
    }
    if (!opened.file) return keep_in_memory(path, log, opened.reason, true, policy);
    auto store = std::make_unique<PrefStore>(Token{}, path, log, std::move(opened.file));
    store->policy_ = policy;
    store->adopt(std::move(values));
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
    std::size_t loaded = 0;
    if (read_existing && taken(path)) {
        prefs::ValueMap values;
        std::vector<prefs::Event> events;
        if (prefs::PrefsFile::open_for_reading(path, values, events, log).file) {
            drop_refused(values, policy, log);
            loaded = values.size();
            store->values_ = std::move(values);
            store->memory_events_ = std::move(events);
        }
    }
    say(log, fmt::format("prefs: cannot save to {} ({}); preferences are kept in memory for this "
                         "run ({} saved value(s) read) and nothing there is changed",
                         path, reason, loaded));
    return store;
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
        say(log, fmt::format("prefs: stored key \"{}\" {}; it reads as unset", it->first, why));
        refused.push_back(it->first);
        it = values.erase(it);
    }
    return refused;
}

void PrefStore::adopt(prefs::ValueMap values) {
    for (std::string& key : drop_refused(values, policy_, log_)) dirty_.insert(std::move(key));
    values_ = std::move(values);
}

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
    return "bottle-range";  // no home at all: beside the working directory
}

}  // namespace br
