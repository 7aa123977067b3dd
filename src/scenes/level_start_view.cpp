// The start tilt of a level's view, from its file.
#include "scenes/level_start_view.hpp"

#include <cmath>

#include "content/prop_kinds.hpp"
#include "level/props/add_force_script.hpp"
#include "servers/physics/world.hpp"

namespace br {

namespace {

// The middle of a thrown bottle at the top of its flight, stepped as the physics world steps it:
// at a fixed step, the velocity first (the thrower's push and gravity together in the first step,
// gravity alone after), then the position from the new velocity. Worked out in closed form instead,
// the top came out some 8 px above where the throws really turn at 540x960.
Vec3 top_of_throw(const PropLayout& launcher, const GameplayTuning& tuning) {
    const float dt = physics::World::kFixedStep;
    const Vec3 gravity = physics::World::kDefaultGravity;
    const Vec3 push(-add_force_script::kThrowLeft, add_force_script::kThrowUp, 0.0f);
    Vec3 v = (push / tuning.thrown_mass + gravity) * dt;
    Vec3 at(0.0f);
    for (int i = 0; i < 10000 && v.y > 0.0f; ++i) {
        at += v * dt;
        v += gravity * dt;
    }
    return launcher.position +
           Vec3(at.x, prop_size::kLauncherCup + at.y + tuning.bottle_height * 0.5f, at.z);
}

float pitch_to(Vec3 eye, Vec3 middle, float fallback) {
    const Vec3 to = middle - eye;
    const float across = std::sqrt(to.x * to.x + to.z * to.z);
    if (across < 0.01f) return fallback;
    return glm::degrees(std::atan2(-to.y, across));
}

}  // namespace

float start_pitch(const LevelLayout& layout, const GameplayTuning& tuning, float fallback) {
    const Vec3 eye = layout.stage + Vec3(0, tuning.eye_height, 0);
    for (const PropLayout& p : layout.props) {
        if (p.type == "bottle")
            return pitch_to(eye, p.position + Vec3(0, tuning.bottle_height * 0.5f * p.scale, 0),
                            fallback);
        if (p.type == "turntable" && !p.ring.empty()) {
            const float a = glm::radians(p.ring[0].angle + p.yaw);
            return pitch_to(
                eye,
                p.position + Vec3(std::sin(a) * p.ring[0].radius,
                                  prop_size::kTurntableTop + tuning.bottle_height * 0.5f,
                                  std::cos(a) * p.ring[0].radius),
                fallback);
        }
    }
    // A launcher level: where the throws hang still for a moment at the top of their flight.
    for (const PropLayout& p : layout.props)
        if (p.type == "launcher") return pitch_to(eye, top_of_throw(p, tuning), fallback);
    return fallback;
}

}  // namespace br
