// What the player did this frame, in window terms: pointer downs, drags and ups, and keys.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/ui_layout.hpp"

namespace br::render {

struct PointerEvent {
    enum Type { Down, Move, Up } type = Down;
    glm::vec2 ref{0.0f};    // reference-frame coordinates
    glm::vec2 delta{0.0f};  // Move only: how far it moved since the last event, window points
    int id = 0;             // 0 the mouse, 1.. touch fingers
    bool tap = false;       // Up only: it stayed within the tap distance of its Down (not a drag)
};

// The window coming and going from the screen, in the order the events came.
enum class ScreenEvent { FocusLost, FocusGained, Minimised, Restored, Hidden, Shown };

struct InputFrame {
    glm::vec2 window{0.0f};             // window size in points, for turning drags into angles
    std::vector<PointerEvent> pointer;  // downs, moves while held, ups; mouse and touch alike
    bool fire = false, escape = false, quit = false;  // Space, Escape, window closed
    bool focus_lost = false, focus_gained = false;
    std::vector<ScreenEvent> screen;
};

// Follows held pointers (window points) and reports them as pointer events.
class PointerTracker {
public:
    static constexpr float kTapSlopPx = 20.0f;  // window points a tap may wander

    void set_window(glm::vec2 window_points) {
        window_ = window_points;
        mapping_ = RefMapping::fit(window_points);
    }
    glm::vec2 window() const { return window_; }
    void down(int id, glm::vec2 window_px, InputFrame& out);
    void move(int id, glm::vec2 window_px, InputFrame& out);
    void up(int id, glm::vec2 window_px, InputFrame& out);
    bool held(int id) const { return pointers_.count(id) != 0; }

private:
    struct Held {
        glm::vec2 start, last;
        bool dragging = false;
    };
    glm::vec2 window_{0.0f};
    RefMapping mapping_;
    std::map<int, Held> pointers_;
};

}  // namespace br::render
