// Aim assist while a finger drags the view. Friction: a drag that pulls the crosshair off a bottle
// it is on, or near, turns the view more slowly, so a drag that overshoots a small bottle stops on
// it. Pull: near a bottle, a drag towards its middle turns the view faster, up to the middle, so a
// drag that stops a little short lands on it. Away from bottles the view turns as the finger moves.
// Adhesion: on or near a bottle that moves by itself (a turntable, a throw), the view also follows
// part of the bottle's own motion, as long as the finger moves. Only the turn changes: where the
// crosshair points is still exactly where a shot goes, and a finger held still turns nothing.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace br {

class Engine;

// Share of a drag that still turns the view while it pulls the crosshair away from a bottle's
// middle.
inline constexpr float kAimFriction = 0.25f;
// How far around a bottle's hit window the friction reaches, in window points.
inline constexpr float kAimFrictionMargin = 5.0f;
// How much faster a drag turns the view towards a bottle's middle inside that reach.
inline constexpr float kAimPull = 2.0f;
// Share of a moving bottle's own motion the view follows while a drag is on or near it.
inline constexpr float kAimAdhesion = 0.5f;

// A bottle a shot could break, as the window shows it: its middle relative to the crosshair, its
// half width and height, and how far it moved by itself since the last frame, in window points.
struct AimWindow {
    glm::vec2 offset{0.0f};
    glm::vec2 half{0.0f};
    glm::vec2 motion{0.0f};
};

// The drag (window points) after friction, pull and adhesion. `scene_per_point` is how far the
// scene moves under the crosshair for each point of drag, per axis (the scene follows the finger: a
// drag right moves it right, a drag down moves it down).
glm::vec2 apply_aim_friction(glm::vec2 drag, glm::vec2 scene_per_point,
                             const std::vector<AimWindow>& windows);

// Where each bottle's middle stood at the last frame, so that its own motion can be told from the
// view's turn.
using BottleTrack = std::vector<std::pair<ObjectRef, Vec3>>;

// The bottles a shot from the live gun could break, near enough to the crosshair to matter for a
// drag of `reach` points; their motion is measured against `track` when given.
std::vector<AimWindow> aim_windows(Engine& engine, glm::vec2 window, float reach,
                                   const BottleTrack* track = nullptr);

// The aim assist of one window's input: call it every frame, with or without a drag, so that it
// knows how the bottles move.
class AimAssist {
public:
    // The drag the view turns by this frame: with friction, pull and adhesion when the player's
    // aim assist is on.
    glm::vec2 settle(Engine& engine, glm::vec2 window, glm::vec2 drag);

private:
    BottleTrack track_;
};

}  // namespace br
