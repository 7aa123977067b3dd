// The play-test player's memory of thrown bottles: the aim point is where a watched throw was
// slowest for its width, learnt only from a throw seen slowing down and speeding up again, and a
// new throw is timed from where it is on the known path, whenever it came into view.
#include <gtest/gtest.h>

#include <cmath>

#include "throw_memory.hpp"

namespace br::playtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const glm::vec2 kHalf(4, 15);

// A throw as the screen shows it: it rises to (270, 480), hangs there at 0.9 s and plunges.
glm::vec2 on_path(double t, float across = 0.0f) {
    const double d = t - 0.9;
    const double y = d < 0 ? 480 + 270 * d * d : 480 + 2500 * d * d;
    return {270.0f + across, static_cast<float>(y)};
}

// Looks at one throw from path time `from` to `to`, first seen at `start` seconds.
void watch(ThrowMemory& m, const void* key, double start, double from, double to,
           float across = 0.0f) {
    for (double t = from; t <= to + 1e-9; t += kFrame)
        m.saw(key, start + t - from, on_path(t, across), kHalf);
}

TEST(ThrowMemory, LearnsTheStillPointOnlyFromAThrowSeenSlowingAndSpeedingUp) {
    ThrowMemory m;
    int broken = 0, whole = 0;
    watch(m, &broken, 3.0, 0.0, 0.88);  // shot just before it hung still
    m.forget_gone(4.5);
    EXPECT_FALSE(m.aim()) << "it never showed where it is slowest";
    watch(m, &whole, 6.0, 0.0, 1.3);
    EXPECT_FALSE(m.aim()) << "still in the air";
    m.forget_gone(8.0);
    ASSERT_TRUE(m.aim());
    EXPECT_NEAR(m.aim()->t, 0.9, 0.05);
    EXPECT_NEAR(m.aim()->at.x, 270.0f, 0.01f);
    EXPECT_NEAR(m.aim()->at.y, 480.0f, 2.0f);
}

TEST(ThrowMemory, TimesANewThrowFromWhereOnThePathItIsWheneverItCameIntoView) {
    ThrowMemory m;
    int first = 0;
    watch(m, &first, 3.0, 0.0, 1.3);
    m.forget_gone(5.0);
    ASSERT_TRUE(m.aim());
    const double aim_t = m.aim()->t;
    struct Case {
        const char* what;
        double from, to;  // path time seen
        float across;     // points beside the known path
        bool timed;
    };
    const Case cases[] = {
        {"seen from the launch", 0.0, 0.3, 0.0f, true},
        {"came into view half way up", 0.35, 0.6, 0.0f, true},
        {"seen late, rising, hanging and coming down past the same points", 0.5, 1.2, 0.0f, true},
        {"only two looks", 0.0, 1.5 * kFrame, 0.0f, false},
        {"another path, beside this one", 0.0, 0.4, 40.0f, false},
    };
    int keys[5];
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const double start = 10.0 + 3.0 * i;
        watch(m, &keys[i], start, c.from, c.to, c.across);
        const auto arrival = m.arrival(&keys[i]);
        ASSERT_EQ(arrival.has_value(), c.timed) << c.what;
        if (c.timed) {
            EXPECT_NEAR(*arrival, start + (aim_t - c.from), 0.01) << c.what;
        }
    }
}

TEST(ThrowMemory, LaterThrowsMoveTheAimPointTowardWhereTheyPass) {
    ThrowMemory m;
    int throws[3];
    watch(m, &throws[0], 3.0, 0.0, 1.3);
    m.forget_gone(5.0);
    ASSERT_TRUE(m.aim());
    const int version = m.version();
    // The view has turned since: the next throws pass 3 points further right.
    watch(m, &throws[1], 6.0, 0.0, 0.95, 3.0f);
    m.forget_gone(8.0);
    EXPECT_NE(m.version(), version);
    EXPECT_NEAR(m.aim()->at.x, 271.5f, 0.1f) << "half way: two throws seen";
    watch(m, &throws[2], 9.0, 0.0, 0.95, 3.0f);
    m.forget_gone(11.0);
    EXPECT_NEAR(m.aim()->at.x, 272.0f, 0.1f) << "two thirds: three throws seen";
}

}  // namespace
}  // namespace br::playtest
