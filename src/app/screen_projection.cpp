// The window's perspective, written out so that headless tools see what the renderer draws.
#include "app/screen_projection.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/media/visual.hpp"

namespace br {

float ScreenCamera::focal() const {
    return window.y * 0.5f / std::tan(glm::radians(vertical_fov) * 0.5f);
}

std::optional<ScreenCamera> screen_camera(Engine& engine, glm::vec2 window) {
    for (GameObject* o : engine.all_objects())
        if (Camera* c = o->get<Camera>(); c && c->active())
            return ScreenCamera{o->position(), o->rotation(), c->fov, window};
    return std::nullopt;
}

std::optional<glm::vec2> to_screen(const ScreenCamera& cam, Vec3 world) {
    const Vec3 v = glm::inverse(cam.rotation) * (world - cam.position);
    if (v.z <= 1e-4f) return std::nullopt;
    const float f = cam.focal();
    return glm::vec2(cam.window.x * 0.5f + v.x / v.z * f, cam.window.y * 0.5f - v.y / v.z * f);
}

}  // namespace br
