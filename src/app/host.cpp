// Builds the services and the engine for one run.
#include "app/host.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"

namespace br {

namespace {

namespace fs = std::filesystem;

// Builds one run of the game and takes it down again. The Host constructor gets the content, lets
// open_store choose where preferences live, then gives the Engine raw pointers to services the
// Host keeps, so the engine has to be destroyed before them. finish commits and reports what could
// not be saved while the store is still open. scene_exists and start_scene both go through
// scene_index, so they read a scene argument the same way.
void log_line(const std::string& line) {
    std::fprintf(stderr, "store: %s\n", line.c_str());
}

// A private folder under the system's temporary folder, or "" with `why` set.
std::string make_temp_dir(std::string& why) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        why = error.message();
        return {};
    }
    std::string pattern = (base / "bottle-range-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer; afterwards pattern is the new folder's path.
    if (!mkdtemp(pattern.data())) {
        why = fmt::format("{}: {}", base.string(),
                          std::error_code(errno, std::generic_category()).message());
        return {};
    }
    return pattern;
}

// A build index: decimal digits only, within int.
std::optional<int> scene_index(const std::string& scene) {
    int index = 0;
    const char* end = scene.data() + scene.size();
    if (scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos) return {};
    const auto [stop, error] = std::from_chars(scene.data(), end, index);
    // Returning -1 keeps an oversized number an index: "99999999999" does not fit an int, so
    // scene_exists answers false for it instead of looking it up as a name.
    if (error != std::errc() || stop != end) return -1;  // digits, but no index there can be
    return index;
}

}  // namespace

bool scene_exists(const std::string& scene) {
    if (const auto index = scene_index(scene))
        return *index >= 0 && SceneRegistry::instance().find(*index) != nullptr;
    return SceneRegistry::instance().find(scene) != nullptr;
}

void start_scene(Engine& engine, const std::string& scene) {
    if (scene.empty()) {
        engine.load_scene(0);
    } else if (const auto index = scene_index(scene)) {
        engine.load_scene(*index);
    } else {
        engine.load_scene(scene);
    }
    engine.apply_pending_load();
}

Host::Host(const HostOptions& options)
    : content_(options.content ? options.content : load_catalogue()) {
    // This must come first, because the analytics and the services below are built on the store it
    // sets.
    open_store(options);
    device_.set_log([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    analytics_ = std::make_unique<StoreAnalytics>(*prefs_);
    EngineServices services;
    services.prefs = prefs_.get();
    services.device = &device_;
    services.ads = &ads_;
    services.video_ads = &ads_;
    services.signin = &signin_;
    services.analytics = analytics_.get();
    services.audio = options.audio;
    services.content = content_.get();
    engine_ = std::make_unique<Engine>(services);
}

void Host::open_store(const HostOptions& options) {
    if (options.temporary_store && options.data_dir.empty()) {
        std::string why;
        temp_dir_ = make_temp_dir(why);
        if (temp_dir_.empty()) {
            log_line(
                fmt::format("prefs: no temporary folder for this run's store ({}); "
                            "preferences are kept in memory for this run",
                            why));
            prefs_ = PrefStore::in_memory();
            return;
        }
        prefs_ = PrefStore::open((fs::path(temp_dir_) / "prefs.db").string(), log_line,
                                 keys::store_policy());
        return;
    }
    const std::string dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    if (dir.empty()) {
        refusal_ = kNoDataDirMessage;
        prefs_ = PrefStore::in_memory();
        return;
    }
    const std::string path = (fs::path(dir) / "prefs.db").string();
    lock_ = FolderLock::take(dir);
    switch (lock_.state()) {
        case FolderLock::State::Held:
            prefs_ = PrefStore::open(path, log_line, keys::store_policy());
            prefs_->set_reclaim_folder([this, dir] {
                lock_ = FolderLock();  // our own old lock would be in the way of the new one
                lock_ = FolderLock::take(dir);
                return lock_.held();
            });
            break;
        case FolderLock::State::InUse:
            refusal_ = lock_.reason() + "; close that game first";
            prefs_ = PrefStore::in_memory();
            break;
        case FolderLock::State::Unavailable:
            // Without the lock another game could be writing: read, never write.
            prefs_ =
                PrefStore::read_into_memory(path, log_line, lock_.reason(), keys::store_policy());
            break;
    }
}

int Host::finish(int code) {
    // Committing before counting means that only changes which failed to save are counted. With
    // two lost, code 0 becomes 4, while code 1 stays 1.
    prefs_->commit();
    const std::size_t lost = prefs_->unsaved_count();
    if (lost == 0) return code;
    log_line(fmt::format("prefs: {} change(s) of this run could not be saved to {} and are lost",
                         lost, prefs_->path()));
    return code == 0 ? 4 : code;
}

Host::~Host() {
    // Left by an exception (out of memory), the frame's changes may be half made: none of them
    // reaches the file, which keeps its last commit. The process is ending: the engine and the
    // open store are left to it rather than torn down, since closing the store commits and
    // unloading a scene needs memory there is none of.
    if (std::uncaught_exceptions() > 0) {
        (void)engine_.release();
        (void)prefs_.release();
    } else {
        engine_.reset();
        if (prefs_) prefs_->commit();
        prefs_.reset();
    }
    if (!temp_dir_.empty()) {
        try {
            std::error_code ec;
            std::filesystem::remove_all(temp_dir_, ec);
        } catch (const std::bad_alloc&) {
            // No memory left even to list the folder: the system's cleaner will have it.
        }
    }
}

}  // namespace br
