// The settings panel's vibration row: one button switches the saved setting, its label shows it.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class vibration_setting : public Behaviour<vibration_setting> {
    BR_CLASS_NAME(vibration_setting)
public:
    Ref<Text> label;

    static void bind(ClassBindings& b);
    void on_enable() override;
    void toggle();

private:
    void show();
};

}  // namespace br
