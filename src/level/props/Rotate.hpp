// The turntable: turns its object about the vertical axis at 100 degrees per second of game time.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Rotate : public Behaviour<Rotate> {
    BR_CLASS_NAME(Rotate)
public:
    Vec3 angle{0.0f};  // the current Euler angles, degrees

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;
};

}  // namespace br
