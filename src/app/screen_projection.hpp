// Where a point of the scene appears in the window: the live camera's projection, in window points.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/math.hpp"

namespace br {

class Engine;
class GameObject;

struct ScreenCamera {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float vertical_fov = 60.0f;  // degrees
    glm::vec2 window{0.0f};      // points
    // Window points per unit of tangent at the centre (the same across and down).
    float focal() const;
};

// The gun's camera, the way the scene wires it (the Gun's fpsCam), and the shot's range in
// `range` when given; null without a live gun or camera.
GameObject* gun_camera(Engine& engine, float* range = nullptr);

// The live camera seen in a window of this size; nullopt when no camera is live.
std::optional<ScreenCamera> screen_camera(Engine& engine, glm::vec2 window);

// The window point (origin top left, y down) of `world`; nullopt behind the camera.
std::optional<glm::vec2> to_screen(const ScreenCamera& cam, Vec3 world);

}  // namespace br
