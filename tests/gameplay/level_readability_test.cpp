// Every level read from its start view in a 540x960 window, as a person sees it: each bottle to
// break drawn big enough to see and wide enough to hit, the group in the middle of the view, and
// the crosshair starting on or just beside a bottle.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "app/screen_projection.hpp"
#include "content/level_table.hpp"
#include "content/prop_kinds.hpp"
#include "gameplay_fixture.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/physics_system.hpp"

namespace br::test {
namespace {

const glm::vec2 kWindow(540, 960);

struct OnScreen {
    std::string name;
    glm::vec2 at;      // centre, window points
    float height_px;   // drawn height
    float window_deg;  // how far the aim may be off across it and still break it
    float distance;
    bool in_sight;  // a shot at its middle from the stage would reach it
};

class LevelReadabilityTest : public GameplayTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<OnScreen> bottles_seen() {
        std::vector<OnScreen> out;
        const ScreenCamera cam = *screen_camera(*engine, kWindow);
        for (const char* name : kBottleNames)
            for (GameObject* b : live_named(name)) {
                const Collider* c = b->get<Collider>();
                if (!c) continue;
                const glm::mat4 m = b->world_matrix();
                const Vec3 centre(m * glm::vec4(c->shape.offset, 1.0f));
                const float scale = glm::length(Vec3(m[0]));
                const Vec3 up = Vec3(0, c->shape.half_extents.y * scale, 0);
                const auto top = to_screen(cam, centre + up), bottom = to_screen(cam, centre - up);
                const auto at = to_screen(cam, centre);
                if (!top || !bottom || !at) continue;
                const float d = glm::length(centre - cam.position);
                const auto hit = engine->physics().raycast(
                    cam.position, glm::normalize(centre - cam.position), d + 0.1f);
                out.push_back({name, *at, bottom->y - top->y,
                               glm::degrees(2.0f * std::atan(c->shape.half_extents.x * scale / d)),
                               d, hit && hit->object == b});
            }
        return out;
    }
};

TEST_P(LevelReadabilityTest, EveryBottleIsBigWideCentredAndTheCrosshairStartsOnOne) {
    const int level = GetParam();
    load_level(level);
    frames(2);
    const std::vector<OnScreen> seen = bottles_seen();
    if (level != 12) {
        ASSERT_FALSE(seen.empty()) << "level " << level << " shows no bottle";
    }
    float nearest = 1e9f;
    for (const OnScreen& b : seen) {
        const std::string what = fmt::format("level {} {} at {:.0f},{:.0f} ({:.1f} m)", level,
                                             b.name, b.at.x, b.at.y, b.distance);
        EXPECT_GE(b.height_px, 24.0f) << what;
        EXPECT_TRUE(b.in_sight) << what << " hidden behind something";
        EXPECT_GE(b.window_deg, 0.5f) << what;
        EXPECT_TRUE(b.at.x > kWindow.x * 0.12f && b.at.x < kWindow.x * 0.88f)
            << what << " off side";
        EXPECT_TRUE(b.at.y > kWindow.y * 0.25f && b.at.y < kWindow.y * 0.75f)
            << what << " off middle";
        const glm::vec2 off = glm::abs(b.at - kWindow * 0.5f);
        nearest = std::min(nearest, std::max(off.x, off.y - b.height_px * 0.5f));
    }
    // On the bottle or within a bottle's height beside it: the first shot needs no more than a
    // nudge.
    if (!seen.empty()) {
        EXPECT_LT(nearest, 30.0f) << "level " << level;
    }
}

// The launcher's bottles fly past: each stays big enough to see for long enough to track and shoot.
TEST_F(GameplayTest, ThrownBottlesStayReadableLongEnough) {
    load_level(12);
    frames(2);
    const float dt = 1.0f / 60.0f;
    std::map<GameObject*, float> readable;  // seconds drawn at least 24 px tall
    // The first three throws (3, 6 and 9 s) from launch to landing; the fourth leaves at 12 s.
    for (int i = 0; i < static_cast<int>(11.5f / dt); ++i) {
        frames(1, dt);
        const ScreenCamera cam = *screen_camera(*engine, kWindow);
        for (const char* name : kBottleNames)
            for (GameObject* b : live_named(name)) {
                const float d = glm::length(b->position() - cam.position);
                if (0.3f * cam.focal() / d >= 24.0f) readable[b] += dt;
            }
    }
    ASSERT_EQ(readable.size(), 3u) << "three throws in 11.5 s";
    for (const auto& [bottle, seconds] : readable) EXPECT_GE(seconds, 1.2f) << bottle->name;
}

// A launcher level starts looking at the top of the throws: the highest point on the screen that
// the first throw reaches is under the crosshair, to 2 px at 540x960.
TEST_F(GameplayTest, LauncherLevelStartsOnTheTopOfTheThrows) {
    load_level(12);
    frames(2);
    const ScreenCamera start = *screen_camera(*engine, kWindow);
    std::optional<glm::vec2> top;
    GameObject* first = nullptr;
    for (int i = 0; i < static_cast<int>(5.5f * 60); ++i) {
        frames(1, 1.0f / 60.0f);
        for (const char* name : kBottleNames)
            for (GameObject* b : live_named(name))
                if (!first && b->get<RigidBody>() &&
                    glm::length(b->get<RigidBody>()->velocity()) > 0.5f)
                    first = b;
        if (!first || first->destroyed() || !first->live()) continue;
        const Collider* c = first->get<Collider>();
        const Vec3 centre(first->world_matrix() * glm::vec4(c->shape.offset, 1.0f));
        const auto at = to_screen(start, centre);
        if (at && (!top || at->y < top->y)) top = *at;
    }
    ASSERT_TRUE(first) << "no throw in 5.5 s";
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->x, kWindow.x * 0.5f, 2.0f);
    EXPECT_NEAR(top->y, kWindow.y * 0.5f, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelReadabilityTest, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace br::test
