// What each input does in the game, as one table for the desktop window and the browser page:
// keys to the operations their buttons are bound to (back has a rule of its own, back_action.hpp),
// the buttons that act the moment they are touched, and how far a drag turns the view.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace br {

class Button;
class Engine;

enum class Key { Fire };

struct KeyAction {
    Key key;
    std::string op;  // "Class.operation": the key presses the live button bound to it
};
const std::vector<KeyAction>& key_actions();

// True for a button bound to an operation that must act on touch-down: a shot leaves where the
// crosshair is when the finger lands, not after the finger has rolled on release.
bool acts_on_touch_down(const Button& button);

// Degrees the view turns per window point of drag, and the look controller's axis scale.
struct LookScale {
    glm::vec2 degrees_per_point{0.0f};
    float sensitivity_x = 15.0f, sensitivity_y = 15.0f;
};

// The look scale for the live camera at this window size: one window width of drag turns the view
// by the camera's horizontal field of view, a drag down by as much per point, times the player's
// look-speed setting. Zero when no camera is live.
LookScale look_scale(Engine& engine, glm::vec2 window_points);

// The "Mouse X" / "Mouse Y" axes for a drag in window points (y down). The view turns so that the
// scene follows the finger: dragging right turns it left, dragging down tilts it up.
glm::vec2 look_axes(glm::vec2 drag_points, const LookScale& scale);

// The camera's horizontal field of view for a vertical one and a width / height ratio.
float horizontal_fov(float vertical_fov_deg, float aspect);

}  // namespace br
