// The vibration row of the settings panel.
#include "menu/vibration_setting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/switches.hpp"

namespace br {

// Flips the saved vibration switch and rewrites the label from the store, both on a press and
// whenever the panel is enabled, so the label keeps no state of its own.
void vibration_setting::bind(ClassBindings& b) {
    b.field("label", &vibration_setting::label);
    b.op("toggle", &vibration_setting::toggle);
}

void vibration_setting::on_enable() {
    show();
}

void vibration_setting::toggle() {
    set_vibration(engine().prefs(), !vibration_on(engine().prefs()));
    show();
}

void vibration_setting::show() {
    // The label may be left unwired; the switch still works then.
    if (label) label->text = vibration_on(engine().prefs()) ? "ON" : "OFF";
}

BR_REGISTER_CLASS(vibration_setting);

}  // namespace br
