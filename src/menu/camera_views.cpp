// The menu camera's glide between its views.
#include "menu/camera_views.hpp"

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

void camera_views::update() {
    Vec3 position;
    Quat rotation;
    target(position, rotation);
    // The share of the gap closed depends on elapsed time and not on the frame count: at a
    // glide_rate of 5, one frame of 0.1 seconds closes about 39 percent, as do two of 0.05.
    // Unscaled time keeps the glide going while the game's time scale is 0.
    const float step = 1.0f - std::exp(-glide_rate * engine().unscaled_delta_time());
    object().set_position(glm::mix(object().position(), position, step));
    object().set_rotation(glm::slerp(object().rotation(), rotation, step));
}

BR_REGISTER_CLASS(camera_views);

}  // namespace br
