// The UI's draw order: few runs of one kind, every shape that can show drawn once, and any two
// shapes that can touch the same pixel still drawn in the batch's order.
#include "backend/gl/ui_runs.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace br::render {
namespace {

Shape shape(ShapeKind kind, glm::vec2 center, glm::vec2 size) {
    Shape s;
    s.kind = kind;
    s.center = center;
    s.size = size;
    return s;
}

// Where each batch shape ended up in the draw order (-1: left out), checking on the way that
// every run holds only its kind and names its latest shape.
std::vector<int> positions(const UiBatch& batch, const UiDrawOrder& order) {
    std::vector<int> at(batch.shape_count(), -1);
    int next = 0;
    for (const UiRun& run : order.runs) {
        size_t latest = 0;
        for (size_t i = 0; i < run.shapes; ++i) {
            const size_t s = order.indices[run.first + i * 6] / 4;
            EXPECT_EQ(batch.kind_of(s), run.kind);
            EXPECT_EQ(at[s], -1) << "shape " << s << " drawn twice";
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(order.indices[run.first + i * 6 + k], batch.indices()[s * 6 + k]);
            at[s] = next++;
            latest = std::max(latest, s);
        }
        EXPECT_EQ(run.last_shape, latest);
    }
    return at;
}

// The invariants every order must keep: shapes that can touch the clip are drawn, others not,
// and overlapping ones keep their order.
void expect_same_picture(const UiBatch& batch, const RefMapping& mapping, const PixelRect* clip,
                         const UiDrawOrder& order, const std::string& what) {
    const std::vector<int> at = positions(batch, order);
    const PixelRect all{0, 0, static_cast<int>(mapping.window.x),
                        static_cast<int>(mapping.window.y)};
    for (size_t a = 0; a < batch.shape_count(); ++a) {
        const PixelRect ra = quad_bounds(batch.vertices(), a, mapping);
        const bool shows = !intersect(ra, clip ? *clip : all).empty();
        EXPECT_EQ(at[a] >= 0, shows) << what << ": shape " << a;
        for (size_t b = a + 1; b < batch.shape_count() && at[a] >= 0; ++b) {
            if (at[b] < 0 || intersect(ra, quad_bounds(batch.vertices(), b, mapping)).empty())
                continue;
            EXPECT_LT(at[a], at[b]) << what << ": overlapping shapes " << a << " and " << b;
        }
    }
}

TEST(UiRuns, GathersKindsWhereNothingBetweenOverlaps) {
    const RefMapping mapping = RefMapping::fit({1080, 1920});
    using K = ShapeKind;
    struct Case {
        const char* what;
        std::vector<Shape> shapes;
        size_t runs;
    };
    // Buttons down the screen, each a box with a label glyph on it: one run of boxes and one
    // of glyphs, since no button touches another.
    std::vector<Shape> buttons;
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 c(540.0f, 150.0f + 220.0f * static_cast<float>(i));
        buttons.push_back(shape(K::Box, c, {400, 160}));
        buttons.push_back(shape(K::Glyph, c, {40, 60}));
    }
    const Case cases[] = {
        {"labelled buttons apart", buttons, 2},
        {"a stack at one place keeps its order",
         {shape(K::Glyph, {500, 500}, {80, 80}), shape(K::Box, {500, 500}, {80, 80}),
          shape(K::Glyph, {500, 500}, {80, 80}), shape(K::Box, {500, 500}, {80, 80})},
         4},
        {"a star between two boxes it overlaps cuts the boxes' run",
         {shape(K::Box, {200, 200}, {100, 100}), shape(K::Star, {250, 200}, {100, 100}),
          shape(K::Box, {300, 200}, {100, 100})},
         3},
        {"shapes reach back past runs they do not touch",
         {shape(K::Box, {100, 100}, {50, 50}), shape(K::Star, {900, 100}, {50, 50}),
          shape(K::Box, {100, 900}, {50, 50}), shape(K::Triangle, {100, 100}, {50, 50}),
          shape(K::Box, {900, 900}, {50, 50}), shape(K::Star, {900, 105}, {50, 50})},
         3},
        {"off the window, nothing is drawn", {shape(K::Box, {-500, -500}, {100, 100})}, 0},
    };
    UiDrawOrder order;
    for (const Case& c : cases) {
        UiBatch batch(nullptr);
        for (const Shape& s : c.shapes) batch.add(s);
        order_runs(batch, mapping, nullptr, order);
        EXPECT_EQ(order.runs.size(), c.runs) << c.what;
        expect_same_picture(batch, mapping, nullptr, order, c.what);
    }
}

TEST(UiRuns, ManyShapesInAnyOrderKeepEveryOverlapInOrder) {
    const RefMapping mapping = RefMapping::fit({540, 960});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-100.0f, 1180.0f), y(-100.0f, 2020.0f),
        size(4.0f, 160.0f);
    std::uniform_int_distribution<int> kind(0, kShapeKinds - 1);
    UiDrawOrder order;
    for (int trial = 0; trial < 20; ++trial) {
        UiBatch batch(nullptr);
        for (int i = 0; i < 300; ++i) {
            Shape s =
                shape(static_cast<ShapeKind>(kind(rng)), {x(rng), y(rng)}, {size(rng), size(rng)});
            s.rotation_deg = static_cast<float>(i % 7) * 13.0f;
            batch.add(s);
        }
        const PixelRect clip{100, 300, 260, 420};
        for (const PixelRect* c : {static_cast<const PixelRect*>(nullptr), &clip}) {
            order_runs(batch, mapping, c, order);
            const std::string what = "trial " + std::to_string(trial) + (c ? " clipped" : "");
            expect_same_picture(batch, mapping, c, order, what);
            // Gathering must pay: far fewer draws than the batch's alternating kinds.
            size_t changes = 1;
            for (size_t s = 1; s < batch.shape_count(); ++s)
                changes += batch.kind_of(s) != batch.kind_of(s - 1);
            if (!c) {
                EXPECT_LT(order.runs.size() * 2, changes) << what;
            }
        }
    }
}

}  // namespace
}  // namespace br::render
