// The menu camera's glide between its views.
#include "menu/camera_views.hpp"

#include <cmath>

#include "menu/computed_field.hpp"
#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"

namespace br {

void camera_views::describe(Description& d) {
    d.field("main_position", main_position);
    d.field("main_angles", main_angles);
    d.field("military_position", military_position);
    d.field("military_angles", military_angles);
    d.field("wild_west_position", wild_west_position);
    d.field("wild_west_angles", wild_west_angles);
    d.field("glide_rate", glide_rate);
    computed_field(d, "view", [this] { return Value(wanted_view()); });
}

int camera_views::wanted_view() const {
    const Animator* animator = object().get<Animator>();
    if (!animator) return 0;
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
    target(position, rotation);
    object().set_position(position);
    object().set_rotation(rotation);
}

void camera_views::update() {
    Vec3 position;
    Quat rotation;
    target(position, rotation);
    const float step = 1.0f - std::exp(-glide_rate * engine().unscaled_delta_time());
    object().set_position(glm::mix(object().position(), position, step));
    object().set_rotation(glm::slerp(object().rotation(), rotation, step));
}

BR_REGISTER_CLASS(camera_views);

}  // namespace br
