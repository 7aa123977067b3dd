// What the player did this frame, in game terms: look drags, taps in reference coordinates, keys.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/ui_layout.hpp"

namespace br::render {

struct PointerEvent {
    enum Type { Down, Move, Up } type = Down;
    glm::vec2 ref{0.0f};  // reference-frame coordinates
    int id = 0;           // 0 the mouse, 1.. touch fingers
    bool tap = false;     // Up only: it stayed within the tap distance of its Down (not a drag)
};

struct InputFrame {
    // Drag deltas this frame in look-axis units: the window's full width is 6 units (90 degrees
    // at 15 degrees a unit). x grows to the right, y grows upwards.
    float mouse_x = 0, mouse_y = 0;
    std::vector<PointerEvent> pointer;  // downs, moves while held, ups; mouse and touch alike
    bool fire = false, escape = false, quit = false;  // Space, Escape, window closed
    bool focus_lost = false, focus_gained = false;
};

// Turns raw pointer positions (window points) into look deltas and pointer events.
class PointerTracker {
public:
    static constexpr float kLookUnitsPerWidth = 6.0f;
    static constexpr float kTapSlopPx = 20.0f;  // window points a tap may wander

    void set_window(glm::vec2 window_points) { mapping_ = RefMapping::fit(window_points); }
    void down(int id, glm::vec2 window_px, InputFrame& out);
    void move(int id, glm::vec2 window_px, InputFrame& out);
    void up(int id, glm::vec2 window_px, InputFrame& out);
    bool held(int id) const { return pointers_.count(id) != 0; }

private:
    struct Held {
        glm::vec2 start, last;
        bool dragging = false;
    };
    RefMapping mapping_;
    std::map<int, Held> pointers_;
};

}  // namespace br::render
