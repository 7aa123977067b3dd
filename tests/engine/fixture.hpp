// A tiny headless world for engine tests: in-memory store, simulated services, a recording
// component.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "platform/engine/bindings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "platform/services/store_analytics.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {

// Everything that happens, in order, as "who:what".
inline std::vector<std::string>& journal() {
    // A static inside an inline function is one object for the whole program, so every test file
    // that includes this header writes to the same list. It outlives the single test, which is why
    // EngineTest empties it.
    static std::vector<std::string> lines;
    return lines;
}

// Writes each hook it receives into the journal.
class Recorder : public Behaviour<Recorder> {
    BR_CLASS_NAME(Recorder)
public:
    // Stays "r" until recorder() assigns the name after add() has returned, so a hook that ran
    // inside add() would be journalled under "r".
    std::string who = "r";
    int counter = 0;
    ObjectRef buddy;
    void note(const std::string& what) { journal().push_back(who + ":" + what); }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void on_destroy() override { note("destroy"); }
    void on_app_pause(bool paused) override { note(paused ? "pause" : "resume"); }
    void bump() {
        ++counter;
        note("bump");
    }
    static void bind(ClassBindings& b) {
        b.field("counter", &Recorder::counter);
        b.field("buddy", &Recorder::buddy);
        b.op("bump", &Recorder::bump);
    }
};

// The shipped content, read once per test program as the game reads it once per run.
inline const Catalogue* shipped_content() {
    // The static shared_ptr keeps the catalogue alive until the program ends, so the raw pointer
    // given to each engine stays valid. If loading throws, the static stays unset and the next
    // call tries again.
    static const std::shared_ptr<const Catalogue> content = load_catalogue();
    return content.get();
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        journal().clear();
        EngineServices s;
        s.prefs = prefs.get();
        s.device = &device;
        s.ads = &ads;
        // One SimulatedAds object answers for both ad services, so a test sees their state in one
        // place.
        s.video_ads = &ads;
        s.signin = &signin;
        s.analytics = &analytics;
        s.content = shipped_content();
        engine = std::make_unique<Engine>(s);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    Recorder& recorder(const std::string& who, GameObject* parent = nullptr) {
        Recorder& r = engine->create(who, parent).add<Recorder>();
        r.who = who;
        return r;
    }

    // The declaration order matters: analytics is built from *prefs, and engine comes last so that
    // it is destroyed first, while the services it was given pointers to still exist.
    std::unique_ptr<PrefStore> prefs = PrefStore::in_memory();
    SimulatedDevice device;
    SimulatedAds ads;
    SimulatedSignIn signin;
    StoreAnalytics analytics{*prefs};
    std::unique_ptr<Engine> engine;
};

}  // namespace br::test
