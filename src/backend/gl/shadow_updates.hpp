// Which parts of the sun's shadow map must be drawn again this frame: only where a caster moved,
// came or went, so a bottle in flight costs a patch of texels and not the whole map, and a bottle
// settling on a shelf by a fraction of a texel costs nothing.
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

// A mesh's own bounding box, before its model matrix.
struct Box {
    glm::vec3 min{0.0f}, max{0.0f};
};

struct ShadowCaster {
    const void* mesh;  // which mesh: casters are the same only if mesh and model are
    glm::mat4 model;
    Box box;
    TexelRect rect;  // every texel it can cover, from `caster_rect`
};

// The texels a box under `model` can cover under an orthographic light, with a texel to spare on
// each side, kept off the map's outer texels (which stay clear, so lookups beyond read as lit).
TexelRect caster_rect(const glm::mat4& light_vp, const glm::mat4& model, const Box& box, int size);

// The farthest any point of the box is carried when its model changes from `from` to `to`
// (world units; never less than the true distance).
float farthest_shift(const glm::mat4& from, const glm::mat4& to, const Box& box);

class ShadowUpdates {
public:
    explicit ShadowUpdates(int size) : size_(size) {}
    // The rectangles to clear and draw `held()` into under `light_vp`: none when the map already
    // holds this frame's casters, the whole map when the light changed or nothing was drawn yet.
    const std::vector<TexelRect>& update(const glm::mat4& light_vp,
                                         std::vector<ShadowCaster> casters);
    // The casters as the map holds them, to draw into the rectangles. A caster that moved less
    // than kHoldTexels since it was drawn is held where it was drawn.
    const std::vector<ShadowCaster>& held() const { return held_; }
    // The map's contents are lost or were drawn with something else: the next update is whole.
    void invalidate() { valid_ = false; }
    TexelRect whole() const { return {glm::ivec2(1), glm::ivec2(size_ - 1)}; }

    // More separate rectangles than this are drawn as the one that holds them all.
    static constexpr std::size_t kMaxRects = 4;
    // Half the rounding a caster's outline gets in the map anyway (to whole texels) and far below
    // the light's depth bias, but far more than a resting body's jitter in the physics.
    static constexpr float kHoldTexels = 0.25f;

private:
    struct Run {
        std::size_t begin, end;
    };
    void match(std::vector<ShadowCaster>& casters, float slack);
    void pair(Run held, Run now, const std::vector<ShadowCaster>& casters, float slack,
              std::vector<char>& kept, std::vector<char>& placed) const;
    void add(TexelRect r);

    int size_;
    bool valid_ = false;
    glm::mat4 light_{1.0f};
    std::vector<ShadowCaster> held_;  // sorted by mesh
    std::vector<TexelRect> dirty_;
};

}  // namespace br::render
