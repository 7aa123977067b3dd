// Which shadow-map patches are drawn again: only where casters moved, came or went, each patch
// covering every texel the caster can reach, and the whole map when the light moved.
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/shadow_updates.hpp"

namespace br::render {
namespace {

constexpr int kSize = 256;

// A sun straight overhead over a 20 m square: one texel is 7.8 cm.
glm::mat4 light(glm::vec3 focus = glm::vec3(0.0f)) {
    const glm::mat4 view = glm::lookAtLH(focus + glm::vec3(0, 50, 0), focus, glm::vec3(0, 0, 1));
    return glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) * view;
}

const int kMeshA = 1, kMeshB = 2;  // their addresses stand for two meshes
ShadowCaster at(glm::vec3 pos, const void* mesh = &kMeshA, float radius = 0.5f) {
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), pos);
    return {mesh, model, caster_rect(light(), pos, radius, kSize)};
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

TEST(CasterRect, HoldsEveryTexelTheSphereProjectsTo) {
    const glm::mat4 tilted =
        glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) *
        glm::lookAtLH(glm::vec3(-30, 40, -15), glm::vec3(0), glm::vec3(0, 1, 0));
    for (const glm::vec3 c : {glm::vec3(0), glm::vec3(3.3f, 1.0f, -2.7f), glm::vec3(-6, 0.2f, 5)}) {
        const float radius = 0.7f;
        const TexelRect r = caster_rect(tilted, c, radius, kSize);
        for (int i = 0; i < 200; ++i) {
            // Points spread over the sphere's surface.
            const float z = -1.0f + 2.0f * (static_cast<float>(i) + 0.5f) / 200.0f;
            const float a = 2.39996f * static_cast<float>(i);
            const float s = std::sqrt(1.0f - z * z);
            const glm::vec3 p = c + radius * glm::vec3(s * std::cos(a), s * std::sin(a), z);
            const glm::vec4 q = tilted * glm::vec4(p, 1.0f);
            const glm::vec2 texel = (glm::vec2(q) * 0.5f + 0.5f) * static_cast<float>(kSize);
            ASSERT_GE(texel.x, static_cast<float>(r.min.x));
            ASSERT_GE(texel.y, static_cast<float>(r.min.y));
            ASSERT_LT(texel.x, static_cast<float>(r.max.x));
            ASSERT_LT(texel.y, static_cast<float>(r.max.y));
        }
        EXPECT_LT(r.area(), 25 * 25) << "a 1.4 m sphere covers about 18 texels across";
    }
}

TEST(CasterRect, StaysOffTheLitBorderAndIsEmptyOffTheMap) {
    const TexelRect edge = caster_rect(light(), {9.9f, 0, 9.9f}, 1.0f, kSize);
    EXPECT_FALSE(edge.empty());
    EXPECT_GE(edge.min.x, 1);
    EXPECT_GE(edge.min.y, 1);
    EXPECT_LE(edge.max.x, kSize - 1);
    EXPECT_LE(edge.max.y, kSize - 1);
    EXPECT_TRUE(caster_rect(light(), {40, 0, 0}, 1.0f, kSize).empty());
    EXPECT_TRUE(caster_rect(light(), {1e30f, 0, 0}, 1.0f, kSize).empty());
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
