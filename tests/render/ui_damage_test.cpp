// Which pixels a UI frame can paint differently from the one before: every changed quad is
// inside the rectangles, unchanged ones far from a change are not, and there are never many.
#include "backend/gl/ui_damage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace br::render {
namespace {

Shape box(glm::vec2 center, glm::vec2 size, glm::vec4 color = glm::vec4(1.0f)) {
    Shape s;
    s.center = center;
    s.size = size;
    s.fill0 = s.fill1 = color;
    return s;
}

std::vector<UiVertex> batch_of(const std::vector<Shape>& shapes) {
    UiBatch batch(nullptr);
    for (const Shape& s : shapes) batch.add(s);
    return batch.vertices();
}

bool inside(const PixelRect& r, const std::vector<PixelRect>& rects) {
    for (const PixelRect& c : rects)
        if (r.x0 >= c.x0 && r.y0 >= c.y0 && r.x1 <= c.x1 && r.y1 <= c.y1) return true;
    return false;
}

bool touches(const PixelRect& r, const std::vector<PixelRect>& rects) {
    for (const PixelRect& c : rects)
        if (!intersect(r, c).empty()) return true;
    return false;
}

// Ten boxes down the left and right edges of a 1080x1920 window (the reference frame itself).
std::vector<Shape> column() {
    std::vector<Shape> shapes;
    for (int i = 0; i < 10; ++i) {
        const float y = 100.0f + 190.0f * static_cast<float>(i);
        shapes.push_back(box({i % 2 ? 900.0f : 180.0f, y}, {200, 80}));
    }
    return shapes;
}

struct Change {
    const char* what;
    void (*apply)(std::vector<Shape>&);
    std::vector<int> changed;    // indices (in the old list) whose pixels must be covered
    std::vector<int> untouched;  // indices whose pixels must be left alone
};

TEST(UiDamage, CoversEveryChangedQuadAndSparesTheRest) {
    const RefMapping mapping = RefMapping::fit({1080, 1920});
    const Change changes[] = {
        {"nothing changed", [](std::vector<Shape>&) {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a colour",
         [](std::vector<Shape>& s) {
             s[4].fill1 = {1, 0, 0, 1};
         },
         {4},
         {0, 1, 7, 9}},
        {"a move: old and new place",
         [](std::vector<Shape>& s) { s[2].center.y += 300.0f; },
         {2},
         {0, 5, 9}},
        {"the last quad gone", [](std::vector<Shape>& s) { s.pop_back(); }, {9}, {0, 1, 2, 3, 4}},
        {"one added at the end",
         [](std::vector<Shape>& s) {
             s.push_back(box({540, 960}, {50, 50}));
         },
         {},
         {0, 1, 8, 9}},
        {"the first removed: every later quad shifts",
         [](std::vector<Shape>& s) { s.erase(s.begin()); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {}},
        {"far-apart changes in every corner",
         [](std::vector<Shape>& s) {
             for (int i : {0, 1, 8, 9}) s[static_cast<size_t>(i)].rotation_deg = 10.0f;
         },
         {0, 1, 8, 9},
         {4, 5}},
        {"more changes than rectangles",
         [](std::vector<Shape>& s) {
             for (int i = 0; i < 10; i += 2) s[static_cast<size_t>(i)].radius = 8.0f;
         },
         {0, 2, 4, 6, 8},
         {}},
    };
    for (const Change& c : changes) {
        std::vector<Shape> shapes = column();
        const std::vector<UiVertex> before = batch_of(shapes);
        c.apply(shapes);
        const std::vector<UiVertex> after = batch_of(shapes);
        const std::vector<PixelRect> rects = changed_area(before, after, mapping);
        EXPECT_LE(rects.size(), kMaxRects) << c.what;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(intersect(rects[i], rects[j]).empty()) << c.what << ": overlap";
        }
        for (int i : c.changed) {
            EXPECT_TRUE(inside(quad_bounds(before, static_cast<size_t>(i), mapping), rects))
                << c.what << ": old quad " << i;
        }
        // A quad that changed or is new is covered where it is now, too.
        for (size_t i = 0; i < after.size() / 4; ++i) {
            const bool same = i < before.size() / 4 &&
                              std::equal(&before[i * 4], &before[i * 4] + 4, &after[i * 4],
                                         [](const UiVertex& a, const UiVertex& b) {
                                             return std::memcmp(&a, &b, sizeof a) == 0;
                                         });
            if (!same) {
                EXPECT_TRUE(inside(quad_bounds(after, i, mapping), rects))
                    << c.what << ": new quad " << i;
            }
        }
        for (int i : c.untouched) {
            EXPECT_FALSE(touches(quad_bounds(before, static_cast<size_t>(i), mapping), rects))
                << c.what << ": quad " << i << " is drawn again for nothing";
        }
    }
}

TEST(UiDamage, QuadBoundsHoldTheShapeAndItsEdgeInWindowPixels) {
    // Letterboxed: a wide window puts the reference frame in its middle, scaled down.
    const RefMapping mapping = RefMapping::fit({1280, 720});
    const std::vector<UiVertex> v = batch_of({box({540, 960}, {200, 100})});
    const PixelRect r = quad_bounds(v, 0, mapping);
    const glm::vec2 lo = mapping.to_window({440, 910}), hi = mapping.to_window({640, 1010});
    EXPECT_LE(r.x0, static_cast<int>(lo.x) - 1);
    EXPECT_LE(r.y0, static_cast<int>(lo.y) - 1);
    EXPECT_GE(r.x1, static_cast<int>(hi.x) + 1);
    EXPECT_GE(r.y1, static_cast<int>(hi.y) + 1);
    EXPECT_LT(r.x1 - r.x0, static_cast<int>(hi.x - lo.x) + 12) << "tight, not the whole window";
    // A quad off the window has no pixels.
    EXPECT_TRUE(quad_bounds(batch_of({box({-5000, 960}, {100, 100})}), 0, mapping).empty());
}

}  // namespace
}  // namespace br::render
