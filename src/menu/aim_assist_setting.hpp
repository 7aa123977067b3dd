// The settings panel's aim-assist row: one switch that turns aim friction on and off and shows
// which it is.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class aim_assist_setting : public Behaviour<aim_assist_setting> {
    BR_CLASS_NAME(aim_assist_setting)
public:
    Ref<Text> label;  // "ON" or "OFF"

    static void bind(ClassBindings& b);
    void on_enable() override;
    void toggle();

private:
    void show(bool on);
};

}  // namespace br
