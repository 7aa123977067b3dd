// A headless engine with an in-memory store for the gameplay scene and its props, with the shared
// statics they touch set back to their start values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/fixture.hpp"
#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "level/pause_resume.hpp"
#include "level/props/add_force_script.hpp"
#include "level/stars.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "platform/services/store_analytics.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br::test {

class GameplayTest : public EngineTest {
protected:
    GameplayTest() { ClassRegistry::instance().reset_statics(); }

    // Loads the gameplay scene set up for level n, as the menu leaves the keys.
    void load_level(int n) {
        prefs->set_string(keys::level_name, keys::level_name_of(n));
        prefs->set_int(keys::level_num, n);
        engine->load_scene("main_scene");
        engine->apply_pending_load();
    }
    void seconds(float s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    // Live objects with this name.
    std::vector<GameObject*> live_named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : engine->all_objects())
            if (o->name == name && o->live() && !o->destroyed()) out.push_back(o);
        return out;
    }
};

}  // namespace br::test
