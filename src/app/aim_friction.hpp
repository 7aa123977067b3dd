// Aim friction: a drag that pulls the crosshair off a bottle it is on, or near, turns the view more
// slowly, so a drag that overshoots a small bottle stops on it. A drag towards a bottle, and any
// drag away from bottles, turns the view as the finger moves. Only the turn changes: where the
// crosshair points is still exactly where a shot goes.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace br {

class Engine;

// Share of a drag that still turns the view while it pulls the crosshair away from a bottle's
// middle.
inline constexpr float kAimFriction = 0.25f;
// How far around a bottle's hit window the friction reaches, in window points.
inline constexpr float kAimFrictionMargin = 4.0f;

// A bottle a shot could break, as the window shows it: its middle relative to the crosshair and its
// half width and height, in window points.
struct AimWindow {
    glm::vec2 offset{0.0f};
    glm::vec2 half{0.0f};
};

// The drag (window points) after friction. `scene_per_point` is how far the scene moves under the
// crosshair for each point of drag, per axis (the scene follows the finger: a drag right moves it
// right, a drag down moves it down).
glm::vec2 apply_aim_friction(glm::vec2 drag, glm::vec2 scene_per_point,
                             const std::vector<AimWindow>& windows);

// The bottles a shot from the live gun could break, near enough to the crosshair to matter for a
// drag of `reach` points.
std::vector<AimWindow> aim_windows(Engine& engine, glm::vec2 window, float reach);

// The drag the view turns by this frame: with friction when the player's aim assist is on.
glm::vec2 settled_drag(Engine& engine, glm::vec2 window, glm::vec2 drag);

}  // namespace br
