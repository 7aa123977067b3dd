// Turns a displayed model slowly about the vertical axis (the menu's gun on show).
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class display_spin : public Behaviour<display_spin> {
    BR_CLASS_NAME(display_spin)
public:
    float degrees_per_second = 30.0f;
    float yaw = 0.0f;
    float tilt = 0.0f;  // a fixed lean towards the viewer, degrees about x

    static void bind(ClassBindings& b);
    void update() override;
};

}  // namespace br
