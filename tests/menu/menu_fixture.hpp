// Headless worlds for the menu tests: the real menu or start-up scene, or a bare reward calendar,
// with an in-memory store, simulated services and the run-wide statics put back to their start.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../engine/fixture.hpp"
#include "ads/AdsScript.hpp"
#include "level/pause_resume.hpp"
#include "menu/DailyRewardsInterface.hpp"
#include "menu/start_game.hpp"
#include "menu/unlocking_level.hpp"
#include "platform/engine/bindings.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {

// The statics live for the whole test program; every test starts from a fresh run of the app.
inline void reset_run_statics() {
    ClassRegistry::instance().reset_statics();
}

class MenuTest : public EngineTest {
protected:
    MenuTest() { reset_run_statics(); }

    // Loads a scene as the app does (creation steps now), then runs `frames_after` frames.
    void load(int index, int frames_after = 1) {
        engine->load_scene(index);
        engine->apply_pending_load();
        // The ad controller silences the log for the run; the tests read it.
        engine->log().set_enabled(true);
        frames(frames_after);
    }
    template <class T>
    T& live() {
        T* c = engine->find_component<T>();
        if (!c) throw std::runtime_error(std::string("no live ") + T::kClassName);
        return *c;
    }
    start_game& menu() { return live<start_game>(); }
    unlocking_level& levels() { return live<unlocking_level>(); }

    // Presses the live, pressable button bound to `cls.op` (with `arg` when given), as a player
    // would.
    void press(const std::string& cls_op, const std::string& arg = "", bool with_arg = false) {
        for (GameObject* o : engine->all_objects()) {
            Button* b = o->get<Button>();
            if (!b || !b->pressable()) continue;
            for (const Binding& binding : b->bindings) {
                if (binding.name() != cls_op || (with_arg && binding.arg != arg)) continue;
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no pressable button bound to " << cls_op << " " << arg;
    }
    void press_arg(const std::string& cls_op, const std::string& arg) { press(cls_op, arg, true); }
    // The button whose object has this name (shown or not).
    Button& named_button(const std::string& name) {
        GameObject* o = engine->find(name);
        if (!o || !o->get<Button>()) throw std::runtime_error("no button " + name);
        return *o->get<Button>();
    }
    static bool shown(const ObjectRef& o) { return o && o->shown(); }
    static std::string text(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    static std::string sprite_of(const Ref<Button>& b) {
        Image* img = b ? b->object().get<Image>() : nullptr;
        return img ? img->sprite : "<none>";
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : engine->log().lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace br::test
