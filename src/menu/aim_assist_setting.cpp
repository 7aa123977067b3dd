// The aim-assist row of the settings panel.
#include "menu/aim_assist_setting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/switches.hpp"

namespace br {

// Shows the stored aim-assist preference as a label and flips it on a press; no copy is kept here.
void aim_assist_setting::bind(ClassBindings& b) {
    b.field("label", &aim_assist_setting::label);
    b.op("toggle", &aim_assist_setting::toggle);
}

void aim_assist_setting::on_enable() {
    // Read again on each enabling, so the label also follows a change made while the row was
    // disabled.
    show(aim_assist(engine().prefs()));
}

void aim_assist_setting::toggle() {
    const bool on = !aim_assist(engine().prefs());
    set_aim_assist(engine().prefs(), on);
    show(on);
}

void aim_assist_setting::show(bool on) {
    if (label) label->text = on ? "ON" : "OFF";
}

BR_REGISTER_CLASS(aim_assist_setting);

}  // namespace br
