// The look-speed row of the settings panel.
#include "menu/look_speed_setting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/look_speed.hpp"

namespace br {

// Steps the saved look speed down or up by one and keeps the label in line with it. The preference
// store holds the value and this class no copy, so on_enable reads it afresh each time the row
// appears.
void look_speed_setting::bind(ClassBindings& b) {
    b.field("label", &look_speed_setting::label);
    b.op("slower", &look_speed_setting::slower);
    b.op("faster", &look_speed_setting::faster);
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
    // The label is written from the value the step returns, so no second read is needed.
    const float v = step_look_speed(engine().prefs(), steps);
    if (label) label->text = look_speed_label(v);
}

BR_REGISTER_CLASS(look_speed_setting);

}  // namespace br
