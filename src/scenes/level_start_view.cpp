// The start tilt of a level's view, from its file.
#include "scenes/level_start_view.hpp"

#include <cmath>

#include "content/prop_kinds.hpp"
#include "level/props/add_force_script.hpp"
#include "servers/physics/world.hpp"

namespace br {

namespace {

constexpr float kGravity = -physics::World::kDefaultGravity.y;

// The middle of a thrown bottle at the top of its flight: the thrower's push over one physics
// step gives its speed, and the top is where gravity has taken the rise out of it.
Vec3 top_of_throw(const PropLayout& launcher, const GameplayTuning& tuning) {
    const float step = physics::World::kFixedStep / tuning.thrown_mass;
    const float across = -add_force_script::kThrowLeft * step;
    const float up = add_force_script::kThrowUp * step;
    const float rise_time = up / kGravity;
    return launcher.position +
           Vec3(across * rise_time,
                prop_size::kLauncherCup + up * rise_time * 0.5f + tuning.bottle_height * 0.5f,
                0.0f);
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
