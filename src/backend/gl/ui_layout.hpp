// Mapping between window pixels and the 1080x1920 UI reference frame, and where the simulated ads
// sit in it (so the game can hit-test them).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "backend/gl/frame.hpp"

namespace br::render {

// The reference frame scaled uniformly to fit the window and centred; the other axis shows more
// of the 3D view (or the backdrop).
struct RefMapping {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};  // window position of the reference origin
    glm::vec2 window{kRefWidth, kRefHeight};

    static RefMapping fit(glm::vec2 window_size);
    glm::vec2 to_ref(glm::vec2 window_px) const { return (window_px - offset) / scale; }
    glm::vec2 to_window(glm::vec2 ref) const { return offset + ref * scale; }
    // The whole window in reference coordinates (wider or taller than 1080x1920 when letterboxed).
    glm::vec2 visible_min() const { return to_ref(glm::vec2(0.0f)); }
    glm::vec2 visible_max() const { return to_ref(window); }
};

struct UiRect {
    glm::vec2 center{0.0f}, size{0.0f};
    bool contains(glm::vec2 p) const {
        const glm::vec2 d = glm::abs(p - center);
        return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
    }
};

// A banner from its description: a position ("top", "bottom", "center") and a size ("standard"
// 320x50, "large" 320x100, "smart" full width, "medium" 300x250 or "WxH" in dp), in any order.
// Unknown words are ignored: "bottom standard" is the default.
UiRect banner_rect(const std::string& description);
// The close button of the simulated interstitial.
UiRect interstitial_close_rect();

}  // namespace br::render
