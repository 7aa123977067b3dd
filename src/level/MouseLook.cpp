// Turns its object from the pointer axes "Mouse X" and "Mouse Y": yaw, and pitch within limits.
#include "level/MouseLook.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"

namespace br {
namespace {

// Like a plain clamp, but settings with the limits swapped give the lower limit instead of
// undefined behaviour.
float clamp_pitch(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void MouseLook::bind(ClassBindings& b) {
    b.field("axes", &MouseLook::axes);
    b.field("sensitivityX", &MouseLook::sensitivityX);
    b.field("sensitivityY", &MouseLook::sensitivityY);
    b.field("minimumX", &MouseLook::minimumX);
    b.field("maximumX", &MouseLook::maximumX);
    b.field("minimumY", &MouseLook::minimumY);
    b.field("maximumY", &MouseLook::maximumY);
    b.field("rotationY", &MouseLook::rotationY);
}

void MouseLook::start() {
    // Collisions must not spin the player's view.
    if (auto* body = object().get<RigidBody>()) body->set_lock_rotation(true);
}

void MouseLook::update() {
    const float x = engine().axis("Mouse X");
    const float y = engine().axis("Mouse Y");
    GameObject& self = object();
    switch (axes) {
        case RotationAxes::MouseXAndY: {
            const float yaw = self.local_euler_angles().y + x * sensitivityX;
            rotationY = clamp_pitch(rotationY + y * sensitivityY, minimumY, maximumY);
            self.set_local_euler_angles({-rotationY, yaw, 0.0f});
            break;
        }
        case RotationAxes::MouseX:
            self.local_rotation =
                self.local_rotation * quat_from_euler({0.0f, x * sensitivityX, 0.0f});
            break;
        case RotationAxes::MouseY:
            rotationY = clamp_pitch(rotationY + y * sensitivityY, minimumY, maximumY);
            self.set_local_euler_angles({-rotationY, self.local_euler_angles().y, 0.0f});
            break;
    }
    // Tell physics the view was turned by code, so a body on the rig follows.
    self.touch_transform();
}

BR_REGISTER_CLASS(MouseLook);

}  // namespace br
