// How the range shows what happens in it: how long each one-shot effect stays on screen and how
// much it grows, the smallest a piece of glass or a puff may look, the gun's kick after a shot and
// the view's kick with it. The hosts' scene view draws by these rules.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace br {

class GameObject;

struct EffectLook {
    double life;  // seconds of game time on screen
    float grow;   // how much bigger it is at the end than at the start (0.5: half again)
};
EffectLook effect_look(const std::string& effect);

// A mesh that must stay big enough to see however far away it is: its span at scale 1 (metres,
// the smaller side of what faces the eye) and the fewest pixels it may cover in a 960-pixel-tall
// view (a 540x960 window; taller windows show it bigger).
struct ScreenFloor {
    float span;
    float min_px;
};
constexpr float kFloorViewHeight = 960.0f;
// Null for meshes drawn at their own size wherever they are.
std::optional<ScreenFloor> screen_floor(const std::string& mesh);
// How much to enlarge such a mesh seen `distance` metres away through a vertical field of view:
// 1 where it is big enough already, never less.
float floor_scale(const ScreenFloor& floor, float distance, float vertical_fov_deg);

// 1 right after a shot, falling to 0 as the kick ends; 0 for an object that is no gun.
float recoil_of(const GameObject& gun, double now);
// The kick as a change to the gun's model matrix: up a little, back, and the muzzle tipped up.
glm::mat4 recoil_transform(float kick);

// The view's kick lasts this long after a shot (game time); nothing of it is left afterwards.
constexpr double kCameraKickLife = 0.12;
// 1 at the kick's top, 0 before a shot, once it is over, or on a camera that has no kick. The kick
// is drawn only: the camera object, the aim and the shot's ray never move.
float camera_kick_of(const GameObject& camera, double now);
// The kick as a turn of the drawn view: the muzzle's climb, a touch of roll.
glm::quat camera_kick_rotation(float kick);

}  // namespace br
