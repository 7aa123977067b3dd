// Effect lifetimes, the smallest size of glass and dust on screen, and the gun's and view's kick.
#include "level/presentation.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.hpp"
#include "platform/media/media.hpp"

namespace br {
namespace {

constexpr double kRecoilLife = 0.18;
constexpr double kCameraKickRise = 0.015;  // a snap up, then an easing back
constexpr float kCameraKickPitchDeg = 1.6f, kCameraKickRollDeg = 0.35f;

}  // namespace

EffectLook effect_look(const std::string& effect) {
    if (effect == "muzzle_flash") return {0.07, 0.3f};
    if (effect == "glass_burst") return {0.45, 0.8f};
    if (effect == "break_flash") return {0.09, 0.7f};
    if (effect == "glass_dust") return {0.8, 1.0f};
    if (effect == "impact_puff") return {0.7, 1.4f};
    return {0.3, 0.5f};
}

// A shard tumbles and shows its face or its edge: the floor holds for its face's short side, so a
// shard face on is never a speck. Puffs are drawn big enough to catch the eye at any distance.
std::optional<ScreenFloor> screen_floor(const std::string& mesh) {
    if (mesh == "bottle_shard") return ScreenFloor{0.036f, 3.0f};
    if (mesh == "glass_dust") return ScreenFloor{0.25f, 14.0f};
    if (mesh == "break_flash") return ScreenFloor{0.36f, 20.0f};
    if (mesh == "impact_puff") return ScreenFloor{0.28f, 20.0f};
    return std::nullopt;
}

float floor_scale(const ScreenFloor& floor, float distance, float vertical_fov_deg) {
    const float metres_per_px =
        2.0f * distance * std::tan(glm::radians(vertical_fov_deg) * 0.5f) / kFloorViewHeight;
    return std::max(1.0f, floor.min_px * metres_per_px / floor.span);
}

// The shot animator sits on one of the gun's children.
float recoil_of(const GameObject& gun, double now) {
    for (const GameObject* c : gun.children()) {
        const Animator* a = c->get<Animator>();
        if (!a || !a->enabled() || a->state_started_at() < 0) continue;
        const double age = now - a->state_started_at();
        // Falls linearly: at an age of 0.045 s the kick is 1 - 0.045 / 0.18 = 0.75.
        if (age >= 0 && age < kRecoilLife) return static_cast<float>(1.0 - age / kRecoilLife);
    }
    return 0.0f;
}

glm::mat4 recoil_transform(float kick) {
    // The rotation is applied first, about the model's own origin, and the shift after it.
    return glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.02f * kick, -0.06f * kick)) *
           glm::rotate(glm::mat4(1.0f), glm::radians(-8.0f * kick), glm::vec3(1, 0, 0));
}

float camera_kick_of(const GameObject& camera, double now) {
    const Animation* a = camera.get<Animation>();
    if (!a || a->clip != "camera_kick" || a->started_at() < 0) return 0.0f;
    const double age = now - a->started_at();
    if (age < 0 || age >= kCameraKickLife) return 0.0f;
    if (age < kCameraKickRise) return static_cast<float>(age / kCameraKickRise);
    const double back = 1.0 - (age - kCameraKickRise) / (kCameraKickLife - kCameraKickRise);
    return static_cast<float>(back * back);
}

// Left-handed, looking along +z: a turn about -x lifts the view.
glm::quat camera_kick_rotation(float kick) {
    if (kick <= 0.0f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(-kCameraKickPitchDeg * kick), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(kCameraKickRollDeg * kick), glm::vec3(0, 0, 1));
}

}  // namespace br
