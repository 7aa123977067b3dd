// Effect lifetimes and the gun's recoil.
#include "level/presentation.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.hpp"
#include "platform/media/media.hpp"

namespace br {
namespace {

// Plain calculations without stored state: one function looks up an effect's timing by name, one
// turns the time since the gun's animator started into a kick strength, and the last turns that
// strength into a matrix.
constexpr double kRecoilLife = 0.18;

}  // namespace

EffectLook effect_look(const std::string& effect) {
    if (effect == "muzzle_flash") return {0.07, 0.3f};
    if (effect == "glass_burst") return {0.45, 0.8f};
    if (effect == "impact_puff") return {0.35, 1.2f};
    return {0.3, 0.5f};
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

}  // namespace br
