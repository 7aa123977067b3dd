// The settings panel's look-speed row: two arrows step the saved factor, a label shows it.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class look_speed_setting : public Behaviour<look_speed_setting> {
    BR_CLASS_NAME(look_speed_setting)
public:
    Ref<Text> label;

    static void bind(ClassBindings& b);
    void on_enable() override;
    void slower();
    void faster();

private:
    void step(int steps);
};

}  // namespace br
