// Everything one run of the game needs: the store, the simulated outside services and the engine.
#pragma once

#include <memory>
#include <string>

#include "content/catalogue.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "platform/services/store_analytics.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "servers/prefs/store.hpp"

namespace br {

struct HostOptions {
    std::string data_dir;  // empty: the user's data directory (or a temporary one, see below)
    // A fresh store in a temporary folder, removed at exit; with no usable temporary folder, a
    // store in memory. Never the player's folder.
    bool temporary_store = false;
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

    // Set when another game owns the data folder: this run must not go on (the store it holds is
    // an empty one in memory, so nothing of the folder is touched). One line, for the player.
    const std::string& refusal() const { return refusal_; }

    // Saves what is left and, when changes never reached the folder, says how many on standard
    // error. Returns `code`, or 4 when it was 0 and progress was lost.
    int finish(int code);

    Engine& engine() { return *engine_; }
    const Catalogue& content() const { return *content_; }
    PrefStore& prefs() { return *prefs_; }
    SimulatedDevice& device() { return device_; }
    SimulatedAds& ads() { return ads_; }
    SimulatedSignIn& signin() { return signin_; }

private:
    void open_store(const HostOptions& options);

    std::string temp_dir_;
    std::shared_ptr<const Catalogue> content_;
    std::string refusal_;
    FolderLock lock_;  // before the store: released only after the store is closed
    std::unique_ptr<PrefStore> prefs_;
    SimulatedDevice device_;
    SimulatedAds ads_;
    SimulatedSignIn signin_;
    std::unique_ptr<StoreAnalytics> analytics_;
    std::unique_ptr<Engine> engine_;
};

// Whether `scene` names a registered scene: a build index in decimal, or a name.
bool scene_exists(const std::string& scene);
// Loads that scene now (build index or name), the start-up scene when `scene` is empty.
void start_scene(Engine& engine, const std::string& scene);

}  // namespace br
