// A headless world for the enemy flow's tests: the engine fixture plus scene loading and fresh
// statics.
#pragma once

#include <stdexcept>
#include <string>

#include "../engine/fixture.hpp"
#include "progress/game_manager.hpp"

namespace br::test {

class EnemyFlowTest : public EngineTest {
protected:
    EnemyFlowTest() { ClassRegistry::instance().reset_statics(); }
    void load(const std::string& scene) {
        engine->load_scene(scene);
        engine->apply_pending_load();
    }
    // Runs whole frames of `dt` until `s` seconds of game time have passed.
    void run_seconds(double s, float dt = 0.05f) {
        const double until = engine->time() + s - 1e-6;
        while (engine->time() < until) engine->frame(dt);
    }
    template <class T>
    T& live() {
        T* c = engine->find_component<T>();
        if (!c) throw std::runtime_error(std::string("no live ") + T::kClassName);
        return *c;
    }
};

}  // namespace br::test
