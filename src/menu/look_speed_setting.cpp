// The look-speed row of the settings panel.
#include "menu/look_speed_setting.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "progress/look_speed.hpp"

namespace br {

void look_speed_setting::describe(Description& d) {
    d.field("label", label);
    d.op("slower", [this] { slower(); });
    d.op("faster", [this] { faster(); });
}

void look_speed_setting::on_enable() {
    if (label) label->text = look_speed_label(look_speed(engine().prefs()));
}

void look_speed_setting::slower() {
    step(-1);
}

void look_speed_setting::faster() {
    step(1);
}

void look_speed_setting::step(int steps) {
    const float v = step_look_speed(engine().prefs(), steps);
    if (label) label->text = look_speed_label(v);
}

BR_REGISTER_CLASS(look_speed_setting);

}  // namespace br
