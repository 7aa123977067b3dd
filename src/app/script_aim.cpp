// The script runner's `aim`: turns the live gun's camera onto an object or onto a breakable bottle.
#include <algorithm>
#include <limits>

#include "app/screen_projection.hpp"
#include "app/script.hpp"
#include "content/prop_kinds.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"

namespace br {

namespace {

// Turns the gun's camera so that a shot would go toward a chosen target. A named target is simply
// the nearest live object of that name, while the bottle form tries bottles from near to far and
// casts a ray for each, turning the camera only once a ray meets a bottle. Both aim at the middle
// of the collider and finish in the same helper, which keeps the look controller in step with the
// new rotation.
bool is_bottle(const std::string& name) {
    return is_bottle_name(name);
}

// The middle of the object's collider (its origin when it has none).
Vec3 centre_of(const GameObject& o) {
    // The offset is in the object's own space; w = 1 makes the matrix apply its translation as
    // well as rotation and scale.
    if (const Collider* c = o.get<Collider>())
        return Vec3(o.world_matrix() * glm::vec4(c->shape.offset, 1.0f));
    return o.position();
}

// Points the camera along `dir`; a look controller on the camera keeps its pitch in `rotationY`.
void point_camera(GameObject& camera, Vec3 dir) {
    camera.set_rotation(look_rotation(dir));
    for (const auto& c : camera.components()) {
        if (const FieldRef f = c->class_bindings().find_field(c.get(), "rotationY")) {
            float pitch = camera.local_euler_angles().x;
            // Brings angles above 180 into the signed range before negating: a pitch of 350
            // becomes -10 and is stored as 10.
            if (pitch > 180.0f) pitch -= 360.0f;
            f.set(format_float(-pitch));
        }
    }
}

}  // namespace

GameObject* ScriptRunner::gun_camera(float* range) {
    return br::gun_camera(host_.engine(), range);
}

GameObject* ScriptRunner::nearest_named(const std::string& name) {
    GameObject* camera = gun_camera();
    const Vec3 from = camera ? camera->position() : Vec3(0.0f);
    GameObject* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (GameObject* o : host_.engine().all_objects()) {
        if (o->name != name || !o->live() || o->destroyed()) continue;
        const float d = glm::length(o->position() - from);
        // The strict comparison keeps the first object found when two are equally far away.
        if (d < best_distance) {
            best_distance = d;
            best = o;
        }
    }
    return best;
}

std::string ScriptRunner::cmd_aim(const std::vector<std::string>& w) {
    Engine& e = host_.engine();
    float range = 100.0f;
    GameObject* camera = gun_camera(&range);
    if (!camera) return "no live gun camera";
    const Vec3 eye = camera->position();
    // `bottle` is a reserved word here and is not looked up as an object name.
    if (w[1] != "bottle") {
        GameObject* target = nearest_named(w[1]);
        if (!target) return "no live object named " + w[1];
        point_camera(*camera, centre_of(*target) - eye);
        return {};
    }
    std::vector<GameObject*> bottles;
    for (GameObject* o : e.all_objects())
        if (is_bottle(o->name) && o->live() && !o->destroyed()) bottles.push_back(o);
    std::sort(bottles.begin(), bottles.end(), [&eye](GameObject* a, GameObject* b) {
        return glm::length(a->position() - eye) < glm::length(b->position() - eye);
    });
    for (GameObject* bottle : bottles) {
        const Vec3 dir = centre_of(*bottle) - eye;
        auto hit = e.physics().raycast(eye, glm::normalize(dir), range);
        // The bottle that is hit need not be the one aimed at. If something else blocks the ray,
        // the next bottle is tried.
        if (hit && hit->object && is_bottle(hit->object->name) && !hit->object->destroyed()) {
            point_camera(*camera, dir);
            return {};
        }
    }
    return "no bottle that a shot from here would break";
}

}  // namespace br
