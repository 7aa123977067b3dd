// Keeps a camera behind and above a character, looking at it.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

// The camera keeps a fixed heading (world +z ahead), so the movement axes mean the same on screen
// wherever the character goes.
class FollowCamera : public Behaviour<FollowCamera> {
    BR_CLASS_NAME(FollowCamera)
public:
    ObjectRef target;
    Vec3 offset{0.0f, 7.0f, -8.0f};  // from the target's feet
    float look_height = 1.0f;        // aim at this height above the target's feet

    static void bind(ClassBindings& b);
    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

}  // namespace br
