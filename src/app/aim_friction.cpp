// Aim friction and pull along the path of one frame's drag, against the bottles' hit windows as
// they stand at the start of the frame, and adhesion to a moving bottle under the crosshair.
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

// The window the crosshair is on or near once the view moved the scene by `moved`, the closest
// middle first; null when none.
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

// One step of drag on or near a window whose middle is at `at`, axis by axis: the part that pulls
// the crosshair off the middle is slowed; the part towards it is sped up, never past the middle, so
// a drag that stops a little short still lands. Neither ever turns the view against the drag.
glm::vec2 settled_step(glm::vec2 step, glm::vec2 at, glm::vec2 scene_per_point) {
    glm::vec2 s = step;
    for (int a = 0; a < 2; ++a) {
        const float next = at[a] + step[a] * scene_per_point[a];
        if (std::abs(next) > std::abs(at[a])) {
            s[a] = step[a] * kAimFriction;
        } else {
            const float to_middle = std::abs(at[a]) / scene_per_point[a];
            const float pulled = std::min(std::abs(step[a]) * kAimPull, to_middle);
            s[a] = std::copysign(std::max(pulled, std::abs(step[a])), step[a]);
        }
    }
    return s;
}

// Part of a moving window's own motion the view follows on top of the drag, never more than the
// finger moved this frame.
glm::vec2 adhesion(glm::vec2 drag, glm::vec2 scene_per_point, const AimWindow* w) {
    if (!w || w->motion == glm::vec2(0.0f)) return glm::vec2(0.0f);
    glm::vec2 a = -kAimAdhesion * w->motion / scene_per_point;
    const float most = glm::length(drag), size = glm::length(a);
    if (size > most) a *= most / size;
    return a;
}

}  // namespace

glm::vec2 apply_aim_friction(glm::vec2 drag, glm::vec2 scene_per_point,
                             const std::vector<AimWindow>& windows) {
    if (windows.empty() || drag == glm::vec2(0.0f)) return drag;
    // Adhesion rides along with the finger, so friction and pull keep the two on the bottle.
    const glm::vec2 total = drag + adhesion(drag, scene_per_point, window_at({}, windows));
    const glm::vec2 scene = glm::abs(total * scene_per_point);
    const int steps = std::clamp(
        static_cast<int>(std::ceil(std::max(scene.x, scene.y) / kStepPoints)), 1, kMaxSteps);
    const glm::vec2 step = total / static_cast<float>(steps);
    glm::vec2 out(0.0f);
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 moved = out * scene_per_point;
        const AimWindow* w = window_at(moved, windows);
        out += w ? settled_step(step, w->offset + moved, scene_per_point) : step;
    }
    return out;
}

namespace {

struct BottleMiddle {
    GameObject* object;
    Vec3 middle;
    glm::vec3 half;  // of its collider, scaled
};

std::vector<BottleMiddle> bottle_middles(Engine& engine) {
    std::vector<BottleMiddle> out;
    for (GameObject* o : engine.all_objects()) {
        if (!o->live() || o->destroyed() || !is_bottle_name(o->name)) continue;
        const Collider* c = o->get<Collider>();
        if (!c) continue;
        const float scale = glm::length(Vec3(o->world_matrix()[0]));
        out.push_back({o, Vec3(o->world_matrix() * glm::vec4(c->shape.offset, 1.0f)),
                       c->shape.half_extents * scale});
    }
    return out;
}

// How far the bottle moved on the screen by itself since the track saw it; none when it is new.
glm::vec2 own_motion(const ScreenCamera& cam, const BottleMiddle& b, glm::vec2 at,
                     const BottleTrack* track) {
    if (!track) return glm::vec2(0.0f);
    for (const auto& [ref, before] : *track) {
        if (ref.get() != b.object) continue;
        const auto then = to_screen(cam, before);
        return then ? at - *then : glm::vec2(0.0f);
    }
    return glm::vec2(0.0f);
}

// The windows among `middles` near enough to the crosshair to matter for a drag of `reach`.
std::vector<AimWindow> windows_among(Engine& engine, glm::vec2 window, float reach,
                                     const std::vector<BottleMiddle>& middles,
                                     const BottleTrack* track) {
    std::vector<AimWindow> out;
    float range = 100.0f;
    const auto cam = screen_camera(engine, window);
    if (!cam || !gun_camera(engine, &range)) return out;
    const glm::vec2 centre = window * 0.5f;
    for (const BottleMiddle& b : middles) {
        const auto at = to_screen(*cam, b.middle);
        if (!at) continue;
        const Vec3 to = b.middle - cam->position;
        const float depth = glm::length(to);
        const glm::vec2 half = glm::vec2(b.half) * cam->focal() / depth;
        const glm::vec2 offset = *at - centre;
        const glm::vec2 motion = own_motion(*cam, b, *at, track);
        if (glm::any(glm::greaterThan(glm::abs(offset),
                                      half + kAimFrictionMargin + reach + glm::abs(motion))))
            continue;
        // Only a bottle a shot would reach: not one behind a crate, nor out of range.
        const auto hit = engine.physics().raycast(cam->position, to / depth, range);
        if (!hit || hit->object != b.object) continue;
        out.push_back({offset, half, motion});
    }
    return out;
}

// How far the scene moves under the crosshair for each point of drag, per axis; zero when the
// view cannot turn.
glm::vec2 scene_per_point(Engine& engine, const ScreenCamera& cam, glm::vec2 window) {
    const LookScale scale = look_scale(engine, window);
    // Near the crosshair a turn of one degree moves the scene by the focal length's share of a
    // radian; the pitch narrows what a turn about the vertical does across the screen.
    const float pitch = std::asin(std::clamp(forward_of(cam.rotation).y, -1.0f, 1.0f));
    return glm::radians(scale.degrees_per_point) * cam.focal() * glm::vec2(std::cos(pitch), 1.0f);
}

}  // namespace

std::vector<AimWindow> aim_windows(Engine& engine, glm::vec2 window, float reach,
                                   const BottleTrack* track) {
    return windows_among(engine, window, reach, bottle_middles(engine), track);
}

glm::vec2 AimAssist::settle(Engine& engine, glm::vec2 window, glm::vec2 drag) {
    if (!aim_assist(engine.prefs())) {
        track_.clear();
        return drag;
    }
    const std::vector<BottleMiddle> middles = bottle_middles(engine);
    glm::vec2 out = drag;
    const auto cam = screen_camera(engine, window);
    if (cam && drag != glm::vec2(0.0f)) {
        const glm::vec2 per_point = scene_per_point(engine, *cam, window);
        if (glm::all(glm::greaterThan(per_point, glm::vec2(1e-6f)))) {
            const float reach = glm::length(drag * per_point);
            out = apply_aim_friction(drag, per_point,
                                     windows_among(engine, window, reach, middles, &track_));
        }
    }
    track_.clear();
    for (const BottleMiddle& b : middles) track_.emplace_back(ObjectRef(b.object), b.middle);
    return out;
}

}  // namespace br
