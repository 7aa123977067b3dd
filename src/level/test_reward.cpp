// The second chance after a loss: five more shots or ten more seconds.
#include "level/test_reward.hpp"

#include "level/Gun.hpp"
#include "level/complete_failed.hpp"
#include "level/refs.hpp"
#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/prefs/store.hpp"
#include "progress/keys.hpp"

namespace br {

void test_reward::describe(Description& d) {
    d.field("getShots", getShots);
    d.field("level_failed", level_failed);
    d.field("name1", name1);
    d.field("touch_canvas", touch_canvas);
    d.field("touch", touch);
    d.op_string("Get_button", [this](const std::string& name) { Get_button(name); });
    d.op("add_shots", [this] { add_shots(); });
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
        prefs.set_int(keys::num_shots, 5);
        Gun::num_shot = prefs.get_int(keys::num_shots);
        refs::set_text(getShots, std::to_string(Gun::num_shot));
        refs::show(level_failed, false);
        refs::set_enabled(touch, true);
    }
    if (name1 == "timer") {
        e.log().write("time day day");
        e.set_time_scale(1.0f);
        prefs.set_float(keys::time_remain, prefs.get_float(keys::time_remain) + 10.0f);
        complete_failed::timeleft = prefs.get_float(keys::time_remain);
        refs::show(level_failed, false);
        refs::set_enabled(touch, true);
        complete_failed::temp = false;
    }
}

BR_REGISTER_CLASS(test_reward);

}  // namespace br
