// Everything one run of the game needs: the store, the simulated outside services and the engine.
#pragma once

#include <memory>
#include <string>

#include "content/catalogue.hpp"
#include "platform/engine/engine.hpp"
#include "platform/prefs/store.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "platform/services/store_analytics.hpp"

namespace br {

struct HostOptions {
    std::string data_dir;  // empty: the user's data directory (or a temporary one, see below)
    bool temporary_store = false;  // a fresh store in a temporary folder, removed at exit
    AudioSink* audio = nullptr;
    // Read once at start by the program; a host given none reads it itself (tests, tools).
    std::shared_ptr<const Catalogue> content;
};

class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Engine& engine() { return *engine_; }
    const Catalogue& content() const { return *content_; }
    PrefStore& prefs() { return *prefs_; }
    SimulatedDevice& device() { return device_; }
    SimulatedAds& ads() { return ads_; }
    SimulatedSignIn& signin() { return signin_; }

private:
    std::string temp_dir_;
    std::shared_ptr<const Catalogue> content_;
    std::unique_ptr<PrefStore> prefs_;
    SimulatedDevice device_;
    SimulatedAds ads_;
    SimulatedSignIn signin_;
    std::unique_ptr<StoreAnalytics> analytics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace br
