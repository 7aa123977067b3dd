// Aim friction along the path of one frame's drag, against the bottles' hit windows as they stand
// at the start of the frame.
#include "app/aim_friction.hpp"

#include <algorithm>
#include <cmath>

#include "app/input_map.hpp"
#include "app/screen_projection.hpp"
#include "content/prop_kinds.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"
#include "progress/switches.hpp"

namespace br {

namespace {

// Steps of at most this many points of scene movement: finer than the smallest bottle.
constexpr float kStepPoints = 0.25f;
constexpr int kMaxSteps = 2048;

bool inside(glm::vec2 at, const AimWindow& w) {
    return std::abs(at.x) <= w.half.x + kAimFrictionMargin &&
           std::abs(at.y) <= w.half.y + kAimFrictionMargin;
}

// The window the crosshair is on or near, the closest middle first; null when none.
const AimWindow* window_at(glm::vec2 moved, const std::vector<AimWindow>& windows) {
    const AimWindow* best = nullptr;
    float best_d = 0.0f;
    for (const AimWindow& w : windows) {
        const glm::vec2 at = w.offset + moved;
        if (!inside(at, w)) continue;
        const float d = glm::length(at);
        if (!best || d < best_d) best = &w, best_d = d;
    }
    return best;
}

}  // namespace

glm::vec2 apply_aim_friction(glm::vec2 drag, glm::vec2 scene_per_point,
                             const std::vector<AimWindow>& windows) {
    if (windows.empty() || drag == glm::vec2(0.0f)) return drag;
    const glm::vec2 scene = glm::abs(drag * scene_per_point);
    const int steps = std::clamp(
        static_cast<int>(std::ceil(std::max(scene.x, scene.y) / kStepPoints)), 1, kMaxSteps);
    const glm::vec2 step = drag / static_cast<float>(steps);
    glm::vec2 out(0.0f);
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 moved = out * scene_per_point;
        glm::vec2 s = step;
        if (const AimWindow* w = window_at(moved, windows)) {
            const glm::vec2 at = w->offset + moved;
            const glm::vec2 next = at + step * scene_per_point;
            // Only the part that pulls away from the middle is slowed, axis by axis.
            for (int a = 0; a < 2; ++a)
                if (std::abs(next[a]) > std::abs(at[a])) s[a] *= kAimFriction;
        }
        out += s;
    }
    return out;
}

std::vector<AimWindow> aim_windows(Engine& engine, glm::vec2 window, float reach) {
    std::vector<AimWindow> out;
    float range = 100.0f;
    const auto cam = screen_camera(engine, window);
    if (!cam || !gun_camera(engine, &range)) return out;
    const glm::vec2 centre = window * 0.5f;
    for (GameObject* o : engine.all_objects()) {
        if (!o->live() || o->destroyed() || !is_bottle_name(o->name)) continue;
        const Collider* c = o->get<Collider>();
        if (!c) continue;
        const Vec3 middle(o->world_matrix() * glm::vec4(c->shape.offset, 1.0f));
        const auto at = to_screen(*cam, middle);
        if (!at) continue;
        const Vec3 to = middle - cam->position;
        const float depth = glm::length(to);
        const float scale = glm::length(Vec3(o->world_matrix()[0]));
        const glm::vec2 half = glm::vec2(c->shape.half_extents.x, c->shape.half_extents.y) * scale *
                               cam->focal() / depth;
        const glm::vec2 offset = *at - centre;
        if (glm::any(glm::greaterThan(glm::abs(offset), half + kAimFrictionMargin + reach)))
            continue;
        // Only a bottle a shot would reach: not one behind a crate, nor out of range.
        const auto hit = engine.physics().raycast(cam->position, to / depth, range);
        if (!hit || hit->object != o) continue;
        out.push_back({offset, half});
    }
    return out;
}

glm::vec2 settled_drag(Engine& engine, glm::vec2 window, glm::vec2 drag) {
    if (drag == glm::vec2(0.0f) || !aim_assist(engine.prefs())) return drag;
    const auto cam = screen_camera(engine, window);
    if (!cam) return drag;
    const LookScale scale = look_scale(engine, window);
    // Near the crosshair a turn of one degree moves the scene by the focal length's share of a
    // radian; the pitch narrows what a turn about the vertical does across the screen.
    const float pitch = std::asin(std::clamp(forward_of(cam->rotation).y, -1.0f, 1.0f));
    const glm::vec2 per_point =
        glm::radians(scale.degrees_per_point) * cam->focal() * glm::vec2(std::cos(pitch), 1.0f);
    const float reach = glm::length(drag * per_point);
    return apply_aim_friction(drag, per_point, aim_windows(engine, window, reach));
}

}  // namespace br
