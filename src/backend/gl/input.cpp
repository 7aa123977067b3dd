// Pointer tracking: how far each held pointer moved, and whether a release was a tap.
#include "backend/gl/input.hpp"

namespace br::render {

void PointerTracker::down(int id, glm::vec2 window_px, InputFrame& out) {
    // A second down with the same id restarts the pointer here, with its drag mark cleared.
    pointers_[id] = Held{window_px, window_px, false};
    out.window = window_;
    out.pointer.push_back({PointerEvent::Down, mapping_.to_ref(window_px), {}, id, false});
}

void PointerTracker::move(int id, glm::vec2 window_px, InputFrame& out) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering: nothing to report
    Held& h = it->second;
    const glm::vec2 delta = window_px - h.last;
    h.last = window_px;
    // This mark stays until release: a pointer that went 25 points away and came back to its start
    // is no tap.
    if (glm::length(window_px - h.start) > kTapSlopPx) h.dragging = true;
    out.window = window_;
    out.pointer.push_back({PointerEvent::Move, mapping_.to_ref(window_px), delta, id, false});
}

void PointerTracker::up(int id, glm::vec2 window_px, InputFrame& out) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The distance is measured again because the release may be at a point that no move reported.
    const bool tap =
        !it->second.dragging && glm::length(window_px - it->second.start) <= kTapSlopPx;
    pointers_.erase(it);
    out.window = window_;
    out.pointer.push_back({PointerEvent::Up, mapping_.to_ref(window_px), {}, id, tap});
}

}  // namespace br::render
