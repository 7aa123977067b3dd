// Quad bounds and the area two UI frames differ in.
#include "backend/gl/ui_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace br::render {

// Finds the window pixels where two batches differ by comparing quads at the same index and
// collecting the old and new bounds of those that changed. Bounds are clipped to the window, and
// overlapping ones are merged as they are added, which keeps the list disjoint and short. An empty
// rectangle means no pixels: a union returns the other operand, since the empty one's coordinates
// would otherwise stretch the result.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                      std::min(a.y1, b.y1)};
    // Rectangles that miss each other give inverted edges; returning the zero rectangle makes all
    // empty results compare equal.
    return r.empty() ? PixelRect{} : r;
}

PixelRect quad_bounds(const std::vector<UiVertex>& vertices, size_t index,
                      const RefMapping& mapping) {
    // All four corners count because a rotated quad can have any of them outermost. `index` must
    // be below vertices.size() / 4.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (size_t v = index * 4; v < index * 4 + 4; ++v) {
        const glm::vec2 p = mapping.to_window(vertices[v].pos);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A pixel is shaded when its centre is inside; one more each side covers rounding.
    const PixelRect r{static_cast<int>(std::floor(lo.x)) - 1,
                      static_cast<int>(std::floor(lo.y)) - 1, static_cast<int>(std::ceil(hi.x)) + 1,
                      static_cast<int>(std::ceil(hi.y)) + 1};
    const PixelRect window{0, 0, static_cast<int>(mapping.window.x),
                           static_cast<int>(mapping.window.y)};
    return intersect(r, window);
}

long long area_of(const PixelRect& r) {
    // Without the empty test two negative sides would multiply to a positive area. The cast makes
    // the product 64-bit.
    return r.empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    return !intersect(a, b).empty();
}

// Adds `r`, merging what overlaps it; past kMaxRects, the pair whose union wastes least is merged.
void add_rect(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    for (size_t i = 0; i < rects.size();) {
        if (overlap(rects[i], r)) {
            r = unite(r, rects[i]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the grown rectangle may now reach one already passed
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    while (rects.size() > kMaxRects) {
        size_t best_a = 0, best_b = 1;
        long long best = -1;
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const long long waste =
                    area_of(unite(rects[a], rects[b])) - area_of(rects[a]) - area_of(rects[b]);
                // The rectangles are disjoint, so waste is never negative and -1 can mean no pair
                // yet. Two 10 x 10 squares 10 apart in a row have a 30 x 10 union and waste 300 -
                // 200 = 100.
                if (best < 0 || waste < best) best = waste, best_a = a, best_b = b;
            }
        }
        const PixelRect merged = unite(rects[best_a], rects[best_b]);
        // best_b is the larger index, so erasing it first leaves best_a valid.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_b));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_a));
        // The union may overlap a third rectangle, so it goes through the merging again. The
        // recursion ends because two entries were removed and at most one comes back.
        add_rect(rects, merged);
    }
}

}  // namespace

std::vector<PixelRect> changed_area(const std::vector<UiVertex>& before,
                                    const std::vector<UiVertex>& after, const RefMapping& mapping) {
    const size_t old_quads = before.size() / 4, new_quads = after.size() / 4;
    std::vector<PixelRect> rects;
    for (size_t i = 0; i < std::max(old_quads, new_quads); ++i) {
        const bool in_old = i < old_quads, in_new = i < new_quads;
        // The match is by position: a quad inserted in the middle shifts the later ones, and those
        // that no longer equal their predecessor at that index count as changed.
        if (in_old && in_new &&
            std::memcmp(&before[i * 4], &after[i * 4], 4 * sizeof(UiVertex)) == 0)
            continue;
        // The old bounds are needed too, or a quad that moved or vanished would leave its former
        // pixels behind.
        if (in_old) add_rect(rects, quad_bounds(before, i, mapping));
        if (in_new) add_rect(rects, quad_bounds(after, i, mapping));
    }
    return rects;
}

}  // namespace br::render
