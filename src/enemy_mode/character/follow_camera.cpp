// Keeps a camera behind and above a character, looking at it.
#include "enemy_mode/character/follow_camera.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void FollowCamera::bind(ClassBindings& b) {
    b.field("target", &FollowCamera::target);
    b.field("offset", &FollowCamera::offset);
    b.field("look_height", &FollowCamera::look_height);
}

void FollowCamera::follow() {
    if (!target) return;
    const Vec3 feet = target->position();
    const Vec3 eye = feet + offset;
    GameObject& o = object();
    o.set_position(eye);
    o.set_rotation(look_rotation(feet + Vec3(0.0f, look_height, 0.0f) - eye));
}

BR_REGISTER_CLASS(FollowCamera);

}  // namespace br
