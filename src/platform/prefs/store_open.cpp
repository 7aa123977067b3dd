// Opening the preference store: its directory, moving a damaged file aside, the in-memory fallback.
#include "platform/prefs/prefs_file.hpp"
#include "platform/prefs/store.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace br {

namespace fs = std::filesystem;

namespace {

void say(const PrefStore::LogFn& log, const std::string& line) {
    if (log) log(line);
}

bool taken(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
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
    for (int n = 1; taken(name) || taken(name + "-wal"); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

// Moves a damaged file out of the way together with its write-ahead log, which may hold its newest
// frames: the pair stays as it was found, for whoever looks into it.
bool move_aside(const std::string& path, std::string& aside, std::string& why) {
    aside = free_aside_name(path);
    std::error_code error;
    fs::rename(path, aside, error);
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!error && taken(path + suffix)) fs::rename(path + suffix, aside + suffix, error);
    }
    if (error) {
        why = fmt::format("it could not be moved aside: {}", error.message());
        return false;
    }
    fs::remove(path + "-shm", error);  // only an index of the log; SQLite rebuilds it
    return true;
}

// SQLite creates its log files beside the store, so ask the directory itself whether it takes a
// new file (permission bits do not tell: they do not bind root, nor a read-only mount).
bool make_writable_directory(const std::string& path, std::string& why) {
    const fs::path dir = fs::path(path).parent_path();
    std::error_code error;
    if (!dir.empty()) fs::create_directories(dir, error);
    if (error) {
        why = fmt::format("its directory {} cannot be created: {}", dir.string(), error.message());
        return false;
    }
    const std::string probe = path + ".write-probe";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (file == nullptr) {
        why = fmt::format("its directory is not writable: {}",
                          std::error_code(errno, std::generic_category()).message());
        return false;
    }
    std::fclose(file);
    if (std::remove(probe.c_str()) != 0) {
        why = "its directory does not let files be removed";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, LogFn log) {
    try {
        return open_or_recover(path, log);
    } catch (const std::exception& error) {
        return keep_in_memory(path, log, error.what(), false);
    }
}

std::unique_ptr<PrefStore> PrefStore::open_or_recover(const std::string& path, const LogFn& log) {
    std::string why;
    if (!make_writable_directory(path, why)) return keep_in_memory(path, log, why, true);

    using Problem = prefs::PrefsFile::Problem;
    prefs::ValueMap values;
    auto opened = prefs::PrefsFile::open_for_writing(path, values, log);
    if (opened.problem == Problem::Damaged) {
        std::string aside;
        if (!move_aside(path, aside, why)) {
            return keep_in_memory(
                path, log, fmt::format("it is damaged ({}) and {}", opened.reason, why), false);
        }
        say(log, fmt::format("prefs: {} was damaged ({}); moved it to {} and started a fresh store",
                             path, opened.reason, aside));
        values.clear();
        opened = prefs::PrefsFile::open_for_writing(path, values, log);
    }
    if (!opened.file) {
        return keep_in_memory(path, log, opened.reason, opened.problem == Problem::Unwritable);
    }
    auto store = std::make_unique<PrefStore>(Token{}, path, log, std::move(opened.file));
    store->values_ = std::move(values);
    return store;
}

// A store for this run only. When the file exists but cannot be written, what it holds is still
// read, so the player keeps their settings for this run.
std::unique_ptr<PrefStore> PrefStore::keep_in_memory(const std::string& path, const LogFn& log,
                                                     const std::string& reason,
                                                     bool read_existing) {
    auto store = std::make_unique<PrefStore>(Token{}, path, log, nullptr);
    std::size_t loaded = 0;
    if (read_existing && taken(path)) {
        prefs::ValueMap values;
        std::vector<prefs::Event> events;
        if (prefs::PrefsFile::open_for_reading(path, values, events, log).file) {
            loaded = values.size();
            store->values_ = std::move(values);
            store->memory_events_ = std::move(events);
        }
    }
    say(log, fmt::format("prefs: cannot write {} ({}); preferences are kept in memory for this run "
                         "({} saved value(s) read)",
                         path, reason, loaded));
    return store;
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
