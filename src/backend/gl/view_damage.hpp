// Which pixels of the 3D view a frame can paint differently from the one its framebuffer still
// holds. With the camera, the target and the shadows the view samples all as they were, only the
// meshes that moved, came, went or changed colour can change pixels, and only where they cover
// the view, old place and new: the menu's turning gun is a few percent of the view, and redrawing
// the rest of the yard every idle frame cost a rasteriser on the CPU most of the frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/frame.hpp"
#include "backend/gl/gl.hpp"
#include "backend/gl/shadow_updates.hpp"

namespace br::render {

// Framebuffer pixels [min, max) on each axis, rows counted as GL counts them (from the row first
// in memory).
struct ViewRect {
    glm::ivec2 min{0}, max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    long area() const { return empty() ? 0L : long(max.x - min.x) * long(max.y - min.y); }
    bool overlaps(const ViewRect& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
    bool operator==(const ViewRect&) const = default;
};

ViewRect unite(const ViewRect& a, const ViewRect& b);

// The pixels of a `target` view that a box under `model` can cover, with a pixel to spare on each
// side: empty when it lies wholly outside the view, the whole view when part of it is behind the
// camera (its outline on the screen is then unbounded). `rows_from_top`: the view is drawn with
// its top row first in memory.
ViewRect screen_rect(const glm::mat4& view_proj, const glm::mat4& model, const Box& box,
                     glm::ivec2 target, bool rows_from_top);

// What one framebuffer's view was drawn from.
struct DrawnView {
    GLuint framebuffer = 0;
    glm::ivec2 target{0};
    bool rows_from_top = false;
    CameraView camera;
    unsigned shadow_version = 0;  // moves whenever the shadow map the view samples changes
};

class ViewDamage {
public:
    // Boxes a mesh name is drawn within (none for a name nothing draws).
    using Bounds = std::function<std::vector<Box>(const std::string&)>;
    // Past this share of the view a whole redraw costs about as much and keeps nothing to check.
    static constexpr float kMostOfTheView = 0.5f;

    // The part of the view to draw again for `meshes` seen as `view`, with `view_proj` its
    // camera's matrix: empty when nothing can show differently, none when all of it must be drawn
    // (nothing kept, another framebuffer, target, camera or shadow map, meshes added or taken
    // away, or most of the view changed).
    std::optional<ViewRect> changed(const DrawnView& view, const std::vector<MeshInstance>& meshes,
                                    const glm::mat4& view_proj, const Bounds& bounds) const;
    // The view was drawn whole or in part, and its framebuffer now shows `meshes`.
    void drawn(const DrawnView& view, const std::vector<MeshInstance>& meshes);
    // The framebuffer's pixels are no longer the view's (drawn over, resized, lost).
    void forget() { kept_ = false; }

private:
    bool same_view(const DrawnView& view) const;

    bool kept_ = false;
    DrawnView view_;
    std::vector<MeshInstance> meshes_;
};

}  // namespace br::render
