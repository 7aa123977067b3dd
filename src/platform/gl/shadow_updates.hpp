// Which parts of the sun's shadow map must be drawn again this frame: only where a caster moved,
// came or went, so a bottle in flight costs a patch of texels and not the whole map.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace br::render {

// Shadow-map texels [min, max) on each axis.
struct TexelRect {
    glm::ivec2 min{0}, max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    long area() const { return empty() ? 0L : long(max.x - min.x) * long(max.y - min.y); }
    bool overlaps(const TexelRect& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
};

struct ShadowCaster {
    const void* mesh;  // which mesh: casters are the same only if mesh and model are
    glm::mat4 model;
    TexelRect rect;  // every texel it can cover, from `caster_rect`
};

// The texels a bounding sphere can cover under an orthographic light, with a texel to spare on
// each side, kept off the map's outer texels (which stay clear, so lookups beyond read as lit).
TexelRect caster_rect(const glm::mat4& light_vp, glm::vec3 center, float radius, int size);

class ShadowUpdates {
public:
    explicit ShadowUpdates(int size) : size_(size) {}
    // The rectangles to clear and draw this frame's casters into under `light_vp`: none when the
    // map already holds them, the whole map when the light changed or nothing was drawn yet.
    // Remembers the casters as drawn.
    const std::vector<TexelRect>& update(const glm::mat4& light_vp,
                                         std::vector<ShadowCaster> casters);
    // The map's contents are lost or were drawn with something else: the next update is whole.
    void invalidate() { valid_ = false; }
    TexelRect whole() const { return {glm::ivec2(1), glm::ivec2(size_ - 1)}; }

    // More separate rectangles than this are drawn as the one that holds them all.
    static constexpr std::size_t kMaxRects = 4;

private:
    void add(TexelRect r);

    int size_;
    bool valid_ = false;
    glm::mat4 light_{1.0f};
    std::vector<ShadowCaster> drawn_;  // sorted
    std::vector<TexelRect> dirty_;
};

}  // namespace br::render
