// Skipping frames that would show what is already on the screen.
#include "app/redraw_rule.hpp"

#include <cmath>

namespace br {

namespace {

// Half a millimetre (under a pixel of anything a metre or more away), and a colour step no eye
// tells apart.
constexpr float kPlaceTolerance = 5e-4f;
constexpr float kColourTolerance = 1.0f / 512.0f;

template <class V>
bool near(const V& a, const V& b, float tolerance) {
    for (int i = 0; i < V::length(); ++i)
        if (std::fabs(a[i] - b[i]) > tolerance) return false;
    return true;
}

bool near(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        if (!near(a[c], b[c], kPlaceTolerance)) return false;
    return true;
}

bool same_camera(const render::CameraView& a, const render::CameraView& b) {
    return near(a.position, b.position, kPlaceTolerance) &&
           near(glm::vec4(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w),
                glm::vec4(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                kPlaceTolerance) &&
           a.fov_deg == b.fov_deg;
}

bool same_mesh(const render::MeshInstance& a, const render::MeshInstance& b) {
    return a.mesh == b.mesh && near(a.model, b.model) && near(a.color, b.color, kColourTolerance);
}

bool same_item(const render::UiItem& a, const render::UiItem& b) {
    return a.kind == b.kind && near(a.center, b.center, kPlaceTolerance) &&
           near(a.size, b.size, kPlaceTolerance) && near(a.color, b.color, kColourTolerance) &&
           a.sprite == b.sprite && a.text == b.text && a.font_px == b.font_px &&
           a.align == b.align && a.pressed == b.pressed && a.disabled == b.disabled &&
           a.corner == b.corner;
}

template <class T, class Same>
bool same_list(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

}  // namespace

bool same_picture(const render::Frame& a, const render::Frame& b) {
    return a.show_3d == b.show_3d && a.interstitial == b.interstitial && a.banners == b.banners &&
           same_camera(a.camera, b.camera) && same_list(a.meshes, b.meshes, same_mesh) &&
           same_list(a.ui, b.ui, same_item);
}

bool RedrawRule::wants(const render::Frame& frame, glm::ivec2 size, double now_s,
                       bool renderer_busy, const std::function<bool()>& full_rate) const {
    if (!last_ || size != size_ || renderer_busy) return true;
    if (same_picture(frame, *last_)) return !settled_;  // one more, for what the renderer defers
    // Half a 60 Hz frame short of the idle period: ticks that come a little early (a display a
    // few hertz fast, a browser's uneven animation frames) still draw every third one.
    return now_s - drawn_at_s_ >= 1.0 / kIdleFps - 1.0 / 120.0 || full_rate();
}

void RedrawRule::drawn(const render::Frame& frame, glm::ivec2 size, double now_s) {
    settled_ = last_ && size == size_ && same_picture(frame, *last_);
    last_ = frame;
    size_ = size;
    drawn_at_s_ = now_s;
}

}  // namespace br
