// Builds the services and the engine for one run.
#include "app/host.hpp"

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

namespace br {

namespace {

std::string make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bottle-range-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

Host::Host(const HostOptions& options)
    : content_(options.content ? options.content : load_catalogue()) {
    std::string dir = options.data_dir;
    if (options.temporary_store && dir.empty()) dir = temp_dir_ = make_temp_dir();
    if (dir.empty()) dir = default_data_dir();
    auto log_line = [](const std::string& line) {
        std::fprintf(stderr, "store: %s\n", line.c_str());
    };
    prefs_ = dir.empty()
                 ? PrefStore::in_memory()
                 : PrefStore::open((std::filesystem::path(dir) / "prefs.db").string(), log_line);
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

Host::~Host() {
    engine_.reset();
    if (prefs_) prefs_->commit();
    prefs_.reset();
    if (!temp_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_dir_, ec);
    }
}

}  // namespace br
