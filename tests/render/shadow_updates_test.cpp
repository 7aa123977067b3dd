// Which shadow-map patches are drawn again: only where casters moved (by more than a fraction of a
// texel), came or went, each patch covering every texel the caster can reach, and the whole map
// when the light moved.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "backend/gl/shadow_updates.hpp"

namespace br::render {
namespace {

constexpr int kSize = 256;

// A sun straight overhead over a 20 m square: one texel is 7.8 cm.
glm::mat4 light(glm::vec3 focus = glm::vec3(0.0f)) {
    const glm::mat4 view = glm::lookAtLH(focus + glm::vec3(0, 50, 0), focus, glm::vec3(0, 0, 1));
    return glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) * view;
}

const int kMeshA = 1, kMeshB = 2;  // their addresses stand for two meshes
const Box kCube{glm::vec3(-0.5f), glm::vec3(0.5f)};
// Over the map's 20 m, a texel is 7.8 cm: the slack a caster is held within is a quarter of that.
const float kTexel = 20.0f / kSize;

ShadowCaster placed(const glm::mat4& model, const void* mesh = &kMeshA, Box box = kCube) {
    return {mesh, model, box, caster_rect(light(), model, box, kSize)};
}
ShadowCaster at(glm::vec3 pos, const void* mesh = &kMeshA) {
    return placed(glm::translate(glm::mat4(1.0f), pos), mesh);
}

// The point of `box` at fractions `f` (0..1) of its extent on each axis.
glm::vec3 inside(const Box& box, glm::vec3 f) {
    return box.min + f * (box.max - box.min);
}

bool holds(const std::vector<TexelRect>& rects, const TexelRect& r) {
    for (const TexelRect& d : rects)
        if (d.min.x <= r.min.x && d.min.y <= r.min.y && d.max.x >= r.max.x && d.max.y >= r.max.y)
            return true;
    return false;
}

long area(const std::vector<TexelRect>& rects) {
    long a = 0;
    for (const TexelRect& r : rects) a += r.area();
    return a;
}

TEST(CasterRect, HoldsEveryTexelTheTurnedBoxProjectsToAndNoMore) {
    const glm::mat4 tilted =
        glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) *
        glm::lookAtLH(glm::vec3(-30, 40, -15), glm::vec3(0), glm::vec3(0, 1, 0));
    // A shelf-like board, 2 m long, 0.3 m deep and 1.6 m high, turned and moved about.
    const Box board{{-1.0f, 0.0f, -0.15f}, {1.0f, 1.6f, 0.15f}};
    for (const float yaw : {0.0f, 0.7f, 2.2f}) {
        const glm::mat4 model = glm::rotate(
            glm::translate(glm::mat4(1.0f), glm::vec3(3.3f, 0.2f, -2.7f)), yaw, glm::vec3(0, 1, 0));
        const TexelRect r = caster_rect(tilted, model, board, kSize);
        long covered_max = 0;
        for (int i = 0; i < 343; ++i) {
            const glm::vec3 f(static_cast<float>(i % 7) / 6.0f,
                              static_cast<float>(i / 7 % 7) / 6.0f,
                              static_cast<float>(i / 49) / 6.0f);
            const glm::vec4 q = tilted * model * glm::vec4(inside(board, f), 1.0f);
            const glm::vec2 texel = (glm::vec2(q) * 0.5f + 0.5f) * static_cast<float>(kSize);
            ASSERT_GE(texel.x, static_cast<float>(r.min.x));
            ASSERT_GE(texel.y, static_cast<float>(r.min.y));
            ASSERT_LT(texel.x, static_cast<float>(r.max.x));
            ASSERT_LT(texel.y, static_cast<float>(r.max.y));
            covered_max = std::max(covered_max, static_cast<long>(texel.x));
        }
        EXPECT_LE(r.max.x - covered_max, 3) << "a texel to spare, not more";
        // The bounding sphere's square (radius 1.3 m, 33 texels each way plus the spare ones).
        EXPECT_LT(r.area(), 35 * 35 * 3 / 4) << "a long board covers less than its sphere";
    }
}

TEST(CasterRect, StaysOffTheLitBorderAndIsEmptyOffTheMap) {
    const auto rect_at = [](glm::vec3 pos) {
        return caster_rect(light(), glm::translate(glm::mat4(1.0f), pos), kCube, kSize);
    };
    const TexelRect edge = rect_at({9.9f, 0, 9.9f});
    EXPECT_FALSE(edge.empty());
    EXPECT_GE(edge.min.x, 1);
    EXPECT_GE(edge.min.y, 1);
    EXPECT_LE(edge.max.x, kSize - 1);
    EXPECT_LE(edge.max.y, kSize - 1);
    EXPECT_TRUE(rect_at({40, 0, 0}).empty());
    EXPECT_TRUE(rect_at({1e30f, 0, 0}).empty());
}

TEST(ShadowUpdates, RedrawsOnlyWhatChanged) {
    const std::vector<ShadowCaster> scene = {at({0, 0, 0}), at({4, 0, 4}), at({-5, 0, 2}, &kMeshB),
                                             at({-5, 0, 2}, &kMeshB)};
    struct Case {
        const char* what;
        std::vector<ShadowCaster> next;
        std::vector<TexelRect> must_hold;
        long max_area;
    };
    std::vector<ShadowCaster> moved = scene, gone = scene, added = scene, reordered = scene;
    moved[1] = at({4.5f, 0, 4});
    gone.pop_back();  // one of two identical casters
    added.push_back(at({7, 0, -7}));
    std::swap(reordered[0], reordered[2]);
    const Case cases[] = {
        {"unchanged", scene, {}, 0},
        {"listed in another order", reordered, {}, 0},
        {"one moved", moved, {scene[1].rect, moved[1].rect}, 3 * scene[1].rect.area()},
        {"one of two twins went", gone, {scene[3].rect}, scene[3].rect.area()},
        {"one came", added, {added.back().rect}, added.back().rect.area()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowUpdates updates(kSize);
        const std::vector<TexelRect> first = updates.update(light(), scene);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].area(), updates.whole().area());
        const std::vector<TexelRect> rects = updates.update(light(), c.next);
        for (const TexelRect& r : c.must_hold) EXPECT_TRUE(holds(rects, r));
        EXPECT_LE(area(rects), c.max_area);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].overlaps(rects[j]));
        EXPECT_TRUE(updates.update(light(), c.next).empty()) << "the change was not remembered";
    }
}

TEST(FarthestShift, NeverLessThanAnyPointOfTheBoxMoves) {
    const Box board{{-1.0f, 0.0f, -0.15f}, {1.0f, 1.6f, 0.15f}};
    const glm::mat4 start = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0.5f, 2));
    struct Case {
        const char* what;
        glm::mat4 to;
    };
    const Case cases[] = {
        {"slid", glm::translate(start, glm::vec3(0.003f, 0, -0.004f))},
        {"turned about its foot", glm::rotate(start, 0.01f, glm::vec3(0, 1, 0))},
        {"tipped", glm::rotate(start, 0.02f, glm::vec3(1, 0, 0))},
        {"tipped and slid", glm::rotate(glm::translate(start, glm::vec3(0.01f, 0, 0)), 0.3f,
                                        glm::vec3(0.3f, 0.2f, 0.9f))},
        {"grown", glm::scale(start, glm::vec3(1.01f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float truth = 0.0f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = inside(board, glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
            truth = std::max(truth, glm::distance(glm::vec3(c.to * glm::vec4(corner, 1.0f)),
                                                  glm::vec3(start * glm::vec4(corner, 1.0f))));
        }
        const float bound = farthest_shift(start, c.to, board);
        EXPECT_GE(bound, truth * 0.9999f);
        EXPECT_LE(bound, truth * 2.0f) << "a bound that loose would redraw settled casters";
    }
    EXPECT_EQ(farthest_shift(start, start, board), 0.0f);
}

// A body at rest still jitters in the physics by micrometres a step, and a bottle dropped onto a
// shelf settles by fractions of a millimetre: the map keeps them as drawn. What moves further
// than the slack from where it was drawn, however slowly, is drawn again.
TEST(ShadowUpdates, HoldsCastersThatMovedLessThanTheSlackSinceDrawn) {
    const float slack = ShadowUpdates::kHoldTexels * kTexel;
    const Box board{{-1.0f, 0.0f, -0.15f}, {1.0f, 1.6f, 0.15f}};
    const glm::mat4 stand = glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 1));
    struct Case {
        const char* what;
        std::vector<ShadowCaster> next;
        bool redrawn;
    };
    const std::vector<ShadowCaster> scene = {at({0, 0, 0}), at({0.01f, 0, 0}), at({-3, 0, 3}),
                                             placed(stand, &kMeshB, board)};
    const auto with = [&](std::size_t i, ShadowCaster c) {
        std::vector<ShadowCaster> next = scene;
        next[i] = c;
        return next;
    };
    const Case cases[] = {
        {"jittered by a micrometre", with(2, at({-3, 1e-6f, 3})), false},
        {"slid just within the slack", with(2, at({-3 + slack * 0.9f, 0, 3})), false},
        {"slid past the slack", with(2, at({-3 + slack * 1.2f, 0, 3})), true},
        // Its middle stays; its ends move 1.5 slacks.
        {"a board turned about its middle",
         with(3, placed(glm::rotate(stand, slack * 1.5f, glm::vec3(0, 1, 0)), &kMeshB, board)),
         true},
        {"one of two near twins went", {scene[0], scene[2], scene[3]}, true},
        {"a third came between the twins",
         {scene[0], at({0.005f, 0, 0}), scene[1], scene[2], scene[3]},
         true},
        {"near twins swapped places", {scene[1], scene[0], scene[2], scene[3]}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowUpdates updates(kSize);
        updates.update(light(), scene);
        EXPECT_EQ(!updates.update(light(), c.next).empty(), c.redrawn);
        EXPECT_EQ(updates.held().size(), c.next.size());
    }

    // Creeping 0.3 of the slack a step: held where drawn until it is past the slack, then
    // drawn where it is, with both places' texels cleared.
    ShadowUpdates updates(kSize);
    updates.update(light(), {at({0, 0, 0})});
    int steps = 0;
    for (float x = 0.0f; steps < 30; ++steps) {
        x += slack * 0.3f;
        const std::vector<TexelRect> rects = updates.update(light(), {at({x, 0, 0})});
        ASSERT_EQ(updates.held().size(), 1u);
        if (rects.empty()) {
            EXPECT_EQ(updates.held()[0].model[3].x, 0.0f) << "held where it was drawn";
            continue;
        }
        EXPECT_TRUE(holds(rects, at({0, 0, 0}).rect));
        EXPECT_TRUE(holds(rects, at({x, 0, 0}).rect));
        EXPECT_EQ(updates.held()[0].model[3].x, x);
        break;
    }
    EXPECT_EQ(steps, 3) << "drawn again at the first step past the slack";
}

TEST(ShadowUpdates, TheWholeMapWhenTheLightMovesOrTheMapWasLost) {
    const std::vector<ShadowCaster> scene = {at({0, 0, 0})};
    ShadowUpdates updates(kSize);
    updates.update(light(), scene);
    const std::vector<TexelRect> shifted = updates.update(light({0.5f, 0, 0}), scene);
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_EQ(shifted[0].area(), updates.whole().area());
    updates.invalidate();
    EXPECT_EQ(area(updates.update(light({0.5f, 0, 0}), scene)), updates.whole().area());
    EXPECT_TRUE(updates.update(light({0.5f, 0, 0}), {}).size() == 1u) << "its caster went";
}

TEST(ShadowUpdates, ManyScatteredChangesBecomeOnePatchHoldingThemAll) {
    std::vector<ShadowCaster> before, after;
    for (int i = 0; i < 8; ++i) {
        const float x = -8.0f + 2.2f * static_cast<float>(i);
        before.push_back(at({x, 0, x}));
        after.push_back(at({x, 0, x + 0.3f}));
    }
    ShadowUpdates updates(kSize);
    updates.update(light(), before);
    const std::vector<TexelRect> rects = updates.update(light(), after);
    ASSERT_LE(rects.size(), ShadowUpdates::kMaxRects);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(holds(rects, before[i].rect));
        EXPECT_TRUE(holds(rects, after[i].rect));
    }
}

}  // namespace
}  // namespace br::render
