// Test scenes loaded through the scene registry (so controllers see a real scene load), with the
// game's shared statics put back to their start-of-run values before every test.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "../engine/fixture.hpp"
#include "ads/AdsScript.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "level/pause_resume.hpp"
#include "level/stars.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {

// What the test scene holds: set by each test before it loads the scene.
inline std::function<void(Engine&)>& test_scene_content() {
    static std::function<void(Engine&)> content;
    return content;
}

inline void add_scene_once(int index, const std::string& name, SceneBuilder build) {
    SceneRegistry& registry = SceneRegistry::instance();
    if ((index >= 0 && registry.find(index)) || registry.find(name)) return;
    registry.add({index, name, std::move(build)});
}

// Registered at run time, after every static registration: empty stand-ins are added only for the
// game's scenes that this test program was built without, so controllers can ask for them.
inline void register_test_scenes() {
    add_scene_once(-1, "test_scene", [](Engine& e, Scene&) {
        if (test_scene_content()) test_scene_content()(e);
    });
    auto empty = [](Engine&, Scene&) {};
    add_scene_once(1, "menu_stand_in", empty);
    add_scene_once(2, "main_scene", empty);
    add_scene_once(-1, "level_selection", empty);
    add_scene_once(-1, "MainMenu", empty);
}

inline void reset_game_statics() {
    ClassRegistry::instance().reset_statics();
}

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        reset_game_statics();
        register_test_scenes();
    }
    ~SceneTest() override { test_scene_content() = nullptr; }

    // Builds the test scene from `content` and runs the creation steps; no frame has run yet.
    void load(std::function<void(Engine&)> content) {
        test_scene_content() = std::move(content);
        engine->load_scene("test_scene");
        engine->apply_pending_load();
    }
    // Runs whole frames of `dt` until `seconds` of game time have passed (at time scale 1).
    void run_for(double seconds, float dt = 0.05f) {
        frames(static_cast<int>(std::lround(seconds / dt)), dt);
    }

    ObjectRef make(const std::string& name, bool shown = true, GameObject* parent = nullptr) {
        GameObject& o = engine->create(name, parent);
        o.set_shown(shown);
        return o.ref();
    }
    Ref<Text> make_text(const std::string& name, GameObject* parent = nullptr) {
        return &engine->create(name, parent).add<Text>();
    }
    template <class T>
    Ref<T> make_with(const std::string& name, GameObject* parent = nullptr) {
        return &engine->create(name, parent).add<T>();
    }
    std::string text_of(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
    const std::vector<std::string>& ad_requests() const { return ads.requests(); }
};

}  // namespace br::test
