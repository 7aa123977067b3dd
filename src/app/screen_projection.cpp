// The window's perspective, written out so that headless tools see what the renderer draws.
#include "app/screen_projection.hpp"

#include <cmath>

#include "level/Gun.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/visual.hpp"

namespace br {

// Projects a world point into window points: the live camera's pose, field of view and window size
// are captured in one value, then points are turned into camera space and scaled by the focal
// length over depth. A 600-point-high window at 90 degrees has a focal length of 300.
float ScreenCamera::focal() const {
    return window.y * 0.5f / std::tan(glm::radians(vertical_fov) * 0.5f);
}

GameObject* gun_camera(Engine& engine, float* range) {
    const Gun* gun = engine.find_component<Gun>();
    if (!gun) return nullptr;
    if (range) *range = gun->range;
    return gun->fpsCam ? &gun->fpsCam->object() : nullptr;
}

std::optional<ScreenCamera> screen_camera(Engine& engine, glm::vec2 window) {
    const Camera* c = live_camera(engine);
    if (!c) return std::nullopt;
    return ScreenCamera{c->object().position(), c->object().rotation(), c->fov, window};
}

std::optional<glm::vec2> to_screen(const ScreenCamera& cam, Vec3 world) {
    const Vec3 v = glm::inverse(cam.rotation) * (world - cam.position);
    // The small threshold also rejects points level with the camera, where the division by depth
    // would blow up.
    if (v.z <= 1e-4f) return std::nullopt;
    const float f = cam.focal();
    return glm::vec2(cam.window.x * 0.5f + v.x / v.z * f, cam.window.y * 0.5f - v.y / v.z * f);
}

}  // namespace br
