// The menu camera's glide between its views.
#include "menu/camera_views.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"

namespace br {

// Keeps the camera moving toward one of three fixed views. The wanted view is not stored:
// wanted_view works it out from the animator's flags, target turns it into a position and
// rotation, awake jumps there and update closes part of the gap each frame. Changing a flag is
// therefore enough to start a glide, even in the middle of another one.
void camera_views::bind(ClassBindings& b) {
    b.field("main_position", &camera_views::main_position);
    b.field("main_angles", &camera_views::main_angles);
    b.field("military_position", &camera_views::military_position);
    b.field("military_angles", &camera_views::military_angles);
    b.field("wild_west_position", &camera_views::wild_west_position);
    b.field("wild_west_angles", &camera_views::wild_west_angles);
    b.field("glide_rate", &camera_views::glide_rate);
    b.computed("view", &camera_views::view_value);
}

Value camera_views::view_value() const {
    return wanted_view();
}

int camera_views::wanted_view() const {
    const Animator* animator = object().get<Animator>();
    if (!animator) return 0;
    // Tested before toM, so view 2 wins if flags for both views are set.
    if (animator->get_bool("toW") || animator->get_bool("toL")) return 2;
    if (animator->get_bool("toM")) return 1;
    return 0;
}

void camera_views::target(Vec3& position, Quat& rotation) const {
    switch (wanted_view()) {
        case 1:
            position = military_position;
            rotation = quat_from_euler(military_angles);
            break;
        case 2:
            position = wild_west_position;
            rotation = quat_from_euler(wild_west_angles);
            break;
        default:
            position = main_position;
            rotation = quat_from_euler(main_angles);
            break;
    }
}

void camera_views::awake() {
    Vec3 position;
    Quat rotation;
    // Placed without a glide, so the menu does not open with the camera travelling from its scene
    // position.
    target(position, rotation);
    object().set_position(position);
    object().set_rotation(rotation);
}

namespace {

// About half the angle between two rotations, in radians, for small ones (either sign of a
// quaternion is the same rotation).
float turn_left(const Quat& a, const Quat& b) {
    const glm::vec4 u(a.x, a.y, a.z, a.w), v(b.x, b.y, b.z, b.w);
    return std::min(glm::length(u - v), glm::length(u + v));
}

}  // namespace

void camera_views::update() {
    Vec3 position;
    Quat rotation;
    target(position, rotation);
    const float step = 1.0f - std::exp(-glide_rate * engine().unscaled_delta_time());
    // Within a tenth of a millimetre the glide is over: mixing a point with itself rounds to a
    // neighbouring float now and then, and a camera that wobbles so never lets the window keep
    // its 3D view.
    const Vec3 now = object().position();
    const Quat turned = object().rotation();
    const bool arrived =
        glm::distance(now, position) < 1e-4f && turn_left(turned, rotation) < 1e-5f;
    object().set_position(arrived ? position : glm::mix(now, position, step));
    object().set_rotation(arrived ? rotation : glm::slerp(turned, rotation, step));
}

BR_REGISTER_CLASS(camera_views);

}  // namespace br
