// The frame pacer both screen hosts share: when a frame is due and the frame time it gets.
#include "app/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace br {
namespace {

TEST(FramePacer, TheWindowWaitsOutTheRestOfTheFrame) {
    FramePacer pacer(10.0);
    EXPECT_NEAR(pacer.wait(10.0, 60), 1.0 / 60, 1e-9);
    EXPECT_NEAR(pacer.wait(10.01, 30), 1.0 / 30 - 0.01, 1e-9);
    EXPECT_LE(pacer.wait(10.02, 60), 0.0);
    EXPECT_NEAR(pacer.wait(10.0, 0), 1.0 / 60, 1e-9) << "no target rate plays at 60";
    EXPECT_NEAR(pacer.start(10.02), 0.02f, 1e-6);
    EXPECT_NEAR(pacer.wait(10.02, 60), 1.0 / 60, 1e-9) << "measured from the frame just started";
}

// The browser calls at the display's rate; the pacer lets through the calls a target rate wants.
TEST(FramePacer, ADisplayRateHostRunsTheFramesTheTargetRateWants) {
    struct Case {
        int display_hz, fps, calls, frames;
    };
    const Case cases[] = {
        {60, 60, 120, 120}, {60, 30, 120, 60}, {120, 60, 240, 120},
        {60, 0, 60, 60},    {30, 60, 30, 30},
    };
    for (const Case& c : cases) {
        FramePacer pacer(0.0);
        int frames = 0;
        for (int i = 1; i <= c.calls; ++i) {
            const double now = static_cast<double>(i) / c.display_hz;
            if (pacer.due(now, c.fps)) {
                pacer.start(now);
                ++frames;
            }
        }
        EXPECT_EQ(frames, c.frames) << c.display_hz << " Hz at " << c.fps << " fps";
    }
}

TEST(FramePacer, AStallGivesAtMostATenthOfASecond) {
    FramePacer pacer(0.0);
    EXPECT_TRUE(pacer.due(0.0, 60)) << "the first frame never waits";
    EXPECT_FLOAT_EQ(pacer.start(5.0), 0.1f);
    EXPECT_FLOAT_EQ(pacer.start(4.0), 0.0f) << "a clock that steps back gives no negative time";
    EXPECT_FALSE(pacer.due(4.001, 60));
}

}  // namespace
}  // namespace br
