// How the range shows what happens in it: how long each one-shot effect stays on screen and how
// much it grows, and the gun's kick after a shot. The hosts' scene view draws by these rules.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace br {

class GameObject;

struct EffectLook {
    double life;  // seconds of game time on screen
    float grow;   // how much bigger it is at the end than at the start (0.5: half again)
};
EffectLook effect_look(const std::string& effect);

// 1 right after a shot, falling to 0 as the kick ends; 0 for an object that is no gun.
float recoil_of(const GameObject& gun, double now);
// The kick as a change to the gun's model matrix: up a little, back, and the muzzle tipped up.
glm::mat4 recoil_transform(float kick);

}  // namespace br
