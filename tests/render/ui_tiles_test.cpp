// The tiles the composite reads the UI layer in: together with the rest they cover the window
// once, every pixel a quad can touch is in them, and no tile without UI is.
#include "backend/gl/ui_tiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace br::render {
namespace {

Shape box(glm::vec2 center, glm::vec2 size, float rotation_deg = 0.0f) {
    Shape s;
    s.center = center;
    s.size = size;
    s.rotation_deg = rotation_deg;
    return s;
}

std::vector<UiVertex> batch_of(const std::vector<Shape>& shapes) {
    UiBatch batch(nullptr);
    for (const Shape& s : shapes) batch.add(s);
    return batch.vertices();
}

// How often each pixel of the window is covered by `rects`, and by which kind (1: UI).
struct Cover {
    int width, height;
    std::vector<int> count, kind;
    Cover(glm::ivec2 size)
        : width(size.x),
          height(size.y),
          count(static_cast<size_t>(size.x) * size.y, 0),
          kind(count.size(), -1) {}
    void add(const std::vector<PixelRect>& rects, int k) {
        for (const PixelRect& r : rects)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    ++count[static_cast<size_t>(y) * width + x];
                    kind[static_cast<size_t>(y) * width + x] = k;
                }
    }
    int at(int x, int y) const { return kind[static_cast<size_t>(y) * width + x]; }
};

struct Case {
    std::string what;
    glm::ivec2 window;
    std::vector<Shape> shapes;  // reference pixels
    int most_rects;             // with and without UI together, at 64-pixel tiles
};

// A 540x960 window maps the 1080x1920 reference frame at half size: a reference pixel is half a
// window pixel. 540 is not a multiple of 64, so the right column of tiles is cut short.
std::vector<Case> cases() {
    return {
        {"no UI", {540, 960}, {}, 1},
        {"a corner", {540, 960}, {box({40, 40}, {60, 60})}, 3},
        {"across tile edges", {540, 960}, {box({256, 256}, {40, 40})}, 5},
        {"the cut right column", {540, 960}, {box({1060, 1000}, {30, 30})}, 4},
        {"a turned box over four tiles", {540, 960}, {box({512, 768}, {90, 90}, 45.0f)}, 5},
        {"a HUD: top bar, fire button, labels",
         {1080, 1920},
         {box({540, 60}, {1080, 120}), box({930, 1700}, {220, 220}), box({150, 400}, {200, 50}),
          box({900, 400}, {200, 50})},
         12},
        {"the whole window", {540, 960}, {box({540, 960}, {1080, 1920})}, 1},
        {"a letterboxed wide window", {1000, 500}, {box({540, 960}, {300, 300})}, 5},
    };
}

TEST(UiTiles, CoverTheWindowOnceAndEveryUiPixelIsInATileWithUi) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const RefMapping mapping = RefMapping::fit(glm::vec2(c.window));
        const std::vector<UiVertex> vertices = batch_of(c.shapes);
        const TilePlan plan = plan_tiles(vertices, mapping, c.window, kCompositeTile);
        Cover cover(c.window);
        cover.add(plan.with_ui, 1);
        cover.add(plan.without_ui, 0);
        int not_once = 0;
        for (int n : cover.count) not_once += n != 1;
        EXPECT_EQ(not_once, 0) << "pixels drawn twice or not at all";
        EXPECT_LE(plan.with_ui.size() + plan.without_ui.size(), static_cast<size_t>(c.most_rects));

        // Every pixel a quad can shade reads the layer.
        for (size_t q = 0; q < vertices.size() / 4; ++q) {
            const PixelRect b = quad_bounds(vertices, q, mapping);
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) ASSERT_EQ(cover.at(x, y), 1) << x << "," << y;
        }
        // Tile by tile: one kind throughout, and UI only where a quad reaches into the tile.
        for (int ty = 0; ty * kCompositeTile < c.window.y; ++ty) {
            for (int tx = 0; tx * kCompositeTile < c.window.x; ++tx) {
                const PixelRect tile =
                    intersect({tx * kCompositeTile, ty * kCompositeTile, (tx + 1) * kCompositeTile,
                               (ty + 1) * kCompositeTile},
                              {0, 0, c.window.x, c.window.y});
                bool reached = false;
                for (size_t q = 0; q < vertices.size() / 4; ++q)
                    reached |= !intersect(quad_bounds(vertices, q, mapping), tile).empty();
                const int kind = cover.at(tile.x0, tile.y0);
                EXPECT_EQ(kind, reached ? 1 : 0) << "tile " << tx << "," << ty;
                EXPECT_EQ(cover.at(tile.x1 - 1, tile.y1 - 1), kind) << "tile " << tx << "," << ty;
            }
        }
    }
}

TEST(UiTiles, NoTileSizeReadsTheLayerOverTheWholeWindow) {
    const RefMapping mapping = RefMapping::fit({540, 960});
    const TilePlan plan = plan_tiles(batch_of({box({40, 40}, {60, 60})}), mapping, {540, 960}, 0);
    ASSERT_EQ(plan.with_ui.size(), 1u);
    EXPECT_EQ(plan.with_ui[0], (PixelRect{0, 0, 540, 960}));
    EXPECT_TRUE(plan.without_ui.empty());
}

}  // namespace
}  // namespace br::render
