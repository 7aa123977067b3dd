// Keeping the 3D view between frames: where a frame must draw it again.
#include "backend/gl/view_damage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace br::render {

namespace {

// A corner this close to the camera's plane (or behind it) has no place on the screen to bound.
constexpr float kMinW = 1e-4f;

// Compared exactly, without tolerance: the slightest camera movement makes changed() give up on a
// partial redraw.
bool same_camera(const CameraView& a, const CameraView& b) {
    return a.position == b.position && a.rotation == b.rotation && a.fov_deg == b.fov_deg;
}

bool same_mesh(const MeshInstance& a, const MeshInstance& b) {
    return a.mesh == b.mesh && a.model == b.model && a.color == b.color;
}

}  // namespace

// An empty rectangle adds nothing, so a union can start from a default ViewRect without its
// corners stretching the result.
ViewRect unite(const ViewRect& a, const ViewRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Pixel bounds of a box from its eight projected corners: empty when it is surely out of view, the
// whole target when it cannot be bounded.
ViewRect screen_rect(const glm::mat4& view_proj, const glm::mat4& model, const Box& box,
                     glm::ivec2 target, bool rows_from_top) {
    const glm::mat4 to_clip = view_proj * model;
    const ViewRect whole{glm::ivec2(0), target};
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Per clip plane (-x, +x, -y, +y, -z, +z), whether every corner lies beyond it.
    bool beyond[6] = {true, true, true, true, true, true};
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick min or max per axis: i = 5 takes max x, min y, max z.
        const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                               (i & 4) ? box.max.z : box.min.z);
        const glm::vec4 c = to_clip * glm::vec4(corner, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Tested before the divide by w, so corners behind the camera count too. Corners
            // beyond different planes prove nothing, as the box may still span the view.
            beyond[2 * axis] = beyond[2 * axis] && c[axis] < -c.w;
            beyond[2 * axis + 1] = beyond[2 * axis + 1] && c[axis] > c.w;
        }
        // Negated so that a NaN w also lands here.
        if (!(c.w > kMinW)) {
            behind = true;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        // With ndc.y = 0.5 and a height of 1000, y is 250 counted from the top and 750 from the
        // bottom.
        const glm::vec2 px((ndc.x * 0.5f + 0.5f) * static_cast<float>(target.x),
                           (rows_from_top ? 0.5f - ndc.y * 0.5f : ndc.y * 0.5f + 0.5f) *
                               static_cast<float>(target.y));
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // Comes before the check of behind, so a box wholly out of view costs nothing even with
    // corners behind the camera.
    if (std::any_of(std::begin(beyond), std::end(beyond), [](bool b) { return b; })) return {};
    if (behind || !std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y))
        return whole;
    // Clamped as floats first: a box far off to the side must not overflow the integers.
    const glm::vec2 size(target);
    // Rounded outwards with a pixel to spare: 10.4 to 20.2 becomes 9 to 22.
    const ViewRect r{glm::ivec2(glm::clamp(glm::floor(lo) - 1.0f, glm::vec2(0.0f), size)),
                     glm::ivec2(glm::clamp(glm::ceil(hi) + 1.0f, glm::vec2(0.0f), size))};
    return r.empty() ? ViewRect{} : r;
}

bool ViewDamage::same_view(const DrawnView& view) const {
    return view.framebuffer == view_.framebuffer && view.target == view_.target &&
           view.rows_from_top == view_.rows_from_top && same_camera(view.camera, view_.camera) &&
           view.shadow_version == view_.shadow_version;
}

// No value means the whole view must be drawn again; an empty rectangle means nothing changed.
// Meshes are paired by index, so reordering them counts as change.
std::optional<ViewRect> ViewDamage::changed(const DrawnView& view,
                                            const std::vector<MeshInstance>& meshes,
                                            const glm::mat4& view_proj,
                                            const Bounds& bounds) const {
    if (!kept_ || !same_view(view) || meshes.size() != meshes_.size()) return std::nullopt;
    const auto place = [&](const MeshInstance& m) {
        ViewRect r;
        for (const Box& box : bounds(m.mesh))
            r = unite(r, screen_rect(view_proj, m.model, box, view.target, view.rows_from_top));
        return r;
    };
    ViewRect damage;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (same_mesh(meshes[i], meshes_[i])) continue;
        // The old place must be redrawn to remove the mesh, the new one to show it. One view_proj
        // serves both, since same_view() found the cameras equal.
        damage = unite(damage, unite(place(meshes_[i]), place(meshes[i])));
    }
    const float view_area = static_cast<float>(view.target.x) * static_cast<float>(view.target.y);
    if (static_cast<float>(damage.area()) > kMostOfTheView * view_area) return std::nullopt;
    return damage;
}

// Stores the full mesh list, even after a partial redraw, as what the next changed() compares
// with.
void ViewDamage::drawn(const DrawnView& view, const std::vector<MeshInstance>& meshes) {
    kept_ = true;
    view_ = view;
    meshes_ = meshes;
}

}  // namespace br::render
