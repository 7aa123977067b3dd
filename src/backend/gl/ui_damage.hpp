// Which window pixels a UI frame can paint differently from the last one: the bounds, old and new,
// of every quad that is not exactly as it was at its place in the batch.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {

// Window pixels [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// The pixels quad `index` of `vertices` (4 vertices a quad, reference pixels) can touch, clipped
// to the window.
PixelRect quad_bounds(const std::vector<UiVertex>& vertices, size_t index,
                      const RefMapping& mapping);

// Up to kMaxRects disjoint rectangles. Outside them, every pixel is covered by the same quads in
// the same order in both frames, so it blends to the same colour (both batches are drawn with the
// same mapping). Far-apart changes (a counter in one corner, a pulse in another) stay apart, so
// the pixels between them are not redrawn.
constexpr size_t kMaxRects = 4;
std::vector<PixelRect> changed_area(const std::vector<UiVertex>& before,
                                    const std::vector<UiVertex>& after, const RefMapping& mapping);
long long area_of(const PixelRect& r);

}  // namespace br::render
