// Pointer tracking: drags turn the view, short presses are taps.
#include "platform/gl/input.hpp"

namespace br::render {

void PointerTracker::down(int id, glm::vec2 window_px, InputFrame& out) {
    // A repeated down for the same id starts the press afresh.
    pointers_[id] = Held{window_px, window_px, false};
    out.pointer.push_back({PointerEvent::Down, mapping_.to_ref(window_px), id, false});
}

void PointerTracker::move(int id, glm::vec2 window_px, InputFrame& out) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering: nothing to report
    Held& h = it->second;
    const glm::vec2 delta = window_px - h.last;
    h.last = window_px;
    // Stays set until release, so a pointer that wanders off and comes back is no tap.
    if (glm::length(window_px - h.start) > kTapSlopPx) h.dragging = true;
    // In a window 1200 points wide, a drag of 200 points gives 200 * 6 / 1200 = 1 look unit.
    const float per_point = kLookUnitsPerWidth / mapping_.window.x;
    out.mouse_x += delta.x * per_point;
    out.mouse_y -= delta.y * per_point;
    out.pointer.push_back({PointerEvent::Move, mapping_.to_ref(window_px), id, false});
}

void PointerTracker::up(int id, glm::vec2 window_px, InputFrame& out) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The distance is checked again because the release may lie beyond the last reported move.
    const bool tap =
        !it->second.dragging && glm::length(window_px - it->second.start) <= kTapSlopPx;
    pointers_.erase(it);
    out.pointer.push_back({PointerEvent::Up, mapping_.to_ref(window_px), id, tap});
}

}  // namespace br::render
