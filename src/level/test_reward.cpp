// The second chance after a loss: five more shots or ten more seconds.
#include "level/test_reward.hpp"

#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Grants the second chance in two steps: Get_button keeps the chosen reward in name1, and
// add_shots later pays out according to it. Both rewards set game time running at normal speed,
// hide the loss panel and switch on the touch canvas that start() found.
void test_reward::bind(ClassBindings& b) {
    b.field("getShots", &test_reward::getShots);
    b.field("level_failed", &test_reward::level_failed);
    b.field("name1", &test_reward::name1);
    b.field("touch_canvas", &test_reward::touch_canvas);
    b.field("touch", &test_reward::touch);
    b.op("Get_button", &test_reward::Get_button);
    b.op("add_shots", &test_reward::add_shots);
}

void test_reward::start() {
    touch = refs::canvas_of(touch_canvas);
}

void test_reward::Get_button(const std::string& name) {
    name1 = name;
}

void test_reward::add_shots() {
    Engine& e = engine();
    PrefStore& prefs = e.prefs();
    if (name1 == "shots") {
        e.log().write("shots day day");
        complete_failed::temp = false;
        e.set_time_scale(1.0f);
        // Five is stored outright, not added to what is there; the static and the label are then
        // filled from the stored value, so all three agree.
        prefs.set_int(keys::num_shots, 5);
        Gun::num_shot = prefs.get_int(keys::num_shots);
        refs::set_text(getShots, std::to_string(Gun::num_shot));
        refs::show(level_failed, false);
        refs::set_enabled(touch, true);
    }
    if (name1 == "timer") {
        e.log().write("time day day");
        e.set_time_scale(1.0f);
        // Added to the stored time: 3.5 seconds become 13.5, and timeleft takes the same figure.
        prefs.set_float(keys::time_remain, prefs.get_float(keys::time_remain) + 10.0f);
        complete_failed::timeleft = prefs.get_float(keys::time_remain);
        refs::show(level_failed, false);
        refs::set_enabled(touch, true);
        complete_failed::temp = false;
    }
}

BR_REGISTER_CLASS(test_reward);

}  // namespace br
