// The play-test player's human limits: drag end-points spread with the drag's length, drags keep
// to the speed limit, a seed fixes a whole run, and a run is slowed by the reaction time.
#include <gtest/gtest.h>

#include <cmath>

#include "human.hpp"
#include "level_run.hpp"

namespace br::playtest {
namespace {

TEST(Human, DragEndPointsSpreadByAShareOfTheDistancePlusAFloor) {
    struct Case {
        glm::vec2 drag;
        float sigma;  // 4 % of the length plus 2 points
    };
    const Case cases[] = {
        {{0, 0}, 2.0f}, {{100, 0}, 6.0f}, {{0, -250}, 12.0f}, {{300, 400}, 22.0f}};
    for (const Case& c : cases) {
        Human h(HumanLimits{}, 7);
        const int n = 4000;
        glm::vec2 sum(0.0f), sq(0.0f);
        for (int i = 0; i < n; ++i) {
            const glm::vec2 e = h.drag_end(c.drag) - c.drag;
            sum += e;
            sq += e * e;
        }
        const glm::vec2 mean = sum / float(n);
        const glm::vec2 sd = glm::sqrt(sq / float(n) - mean * mean);
        EXPECT_NEAR(mean.x, 0.0f, c.sigma * 0.1f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(sd.x, c.sigma, c.sigma * 0.06f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(sd.y, c.sigma, c.sigma * 0.06f) << c.drag.x << "," << c.drag.y;
    }
}

TEST(Human, DragsTakeTheirLengthOverTheSpeedLimit) {
    HumanLimits limits;
    limits.drag_speed = 1000;
    const Human h(limits, 1);
    EXPECT_DOUBLE_EQ(h.drag_seconds({300, 400}), 0.5);
    EXPECT_DOUBLE_EQ(h.drag_seconds({0, 0}), 0.0);
}

TEST(PlayTest, ASeedFixesTheRunAndReactionTimeSlowsIt) {
    const RunResult a = play_level(1, 42, HumanLimits{});
    const RunResult b = play_level(1, 42, HumanLimits{});
    EXPECT_TRUE(a.won);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
    EXPECT_GE(a.shots, 2) << "two bottles, at least one shot each";
    // Two bottles: each is taken in, aimed at and watched break, a reaction time at least twice.
    EXPECT_GT(a.seconds, 4 * HumanLimits{}.reaction_s);
    HumanLimits slow;
    slow.reaction_s = 1.0;
    const RunResult c = play_level(1, 42, slow);
    EXPECT_GT(c.seconds, a.seconds + 2.0);
}

TEST(PlayTest, AShakyHandTakesLongerOrLoses) {
    HumanLimits shaky;
    shaky.error_share = 0.5f;
    shaky.error_px = 30.0f;
    shaky.see_px = 6.0f;
    int steady_wins = 0, shaky_wins = 0;
    double steady_time = 0, shaky_time = 0;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const RunResult steady = play_level(1, seed, HumanLimits{});
        const RunResult wobbly = play_level(1, seed, shaky);
        steady_wins += steady.won;
        shaky_wins += wobbly.won;
        steady_time += steady.seconds;
        shaky_time += wobbly.seconds;
    }
    EXPECT_EQ(steady_wins, 5);
    EXPECT_LE(shaky_wins, steady_wins);
    EXPECT_GT(shaky_time, steady_time * 2);
}

}  // namespace
}  // namespace br::playtest
