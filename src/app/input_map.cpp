// The input table and the drag-to-angle rule shared by every host with a pointer.
#include "app/input_map.hpp"

#include <algorithm>
#include <cmath>

#include "level/Gun.hpp"
#include "level/MouseLook.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"
#include "progress/look_speed.hpp"

namespace br {

namespace {

std::string op_of(const char* class_name, const char* op) {
    return std::string(class_name) + "." + op;
}

}  // namespace

const std::vector<KeyAction>& key_actions() {
    static const std::vector<KeyAction> actions{
        {Key::Fire, op_of(Gun::kClassName, "shoot")},
    };
    return actions;
}

bool acts_on_touch_down(const Button& button) {
    static const std::vector<std::string> on_down{op_of(Gun::kClassName, "shoot")};
    for (const Binding& b : button.bindings)
        if (std::find(on_down.begin(), on_down.end(), b.name()) != on_down.end()) return true;
    return false;
}

float horizontal_fov(float vertical_fov_deg, float aspect) {
    const float half = std::tan(glm::radians(vertical_fov_deg) * 0.5f);
    return glm::degrees(2.0f * std::atan(half * aspect));
}

LookScale look_scale(Engine& engine, glm::vec2 window_points) {
    LookScale s;
    Camera* cam = live_camera(engine);
    if (!cam || window_points.x <= 0 || window_points.y <= 0) return s;
    const float speed = look_speed(engine.prefs());
    const float hfov = horizontal_fov(cam->fov, window_points.x / window_points.y);
    // Square pixels: a drag turns the view the same per point across and down.
    s.degrees_per_point = glm::vec2(hfov / window_points.x) * speed;
    if (const MouseLook* look = cam->object().get<MouseLook>()) {
        s.sensitivity_x = look->sensitivityX;
        s.sensitivity_y = look->sensitivityY;
    }
    return s;
}

glm::vec2 look_axes(glm::vec2 drag_points, const LookScale& scale) {
    // MouseLook turns by axis times sensitivity; a zero sensitivity cannot turn at all.
    auto axis = [](float degrees, float sensitivity) {
        return sensitivity == 0.0f ? 0.0f : degrees / sensitivity;
    };
    const glm::vec2 degrees = drag_points * scale.degrees_per_point;
    return {axis(-degrees.x, scale.sensitivity_x), axis(degrees.y, scale.sensitivity_y)};
}

}  // namespace br
