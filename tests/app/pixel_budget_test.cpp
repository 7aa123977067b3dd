// The browser host's pixel budget: what a level draws the canvas and the 3D view at, and when slow
// or steady frames move it.
#include "app/pixel_budget.hpp"

#include <gtest/gtest.h>

namespace br {
namespace {

// Feeds PixelBudget made-up frame times and checks the level it reaches and the canvas ratio,
// sample count and 3D view scale it picks there. A table of screens goes through choose() at
// levels that at_level() reaches with late frames. The other tests drive frame() themselves:
// thirty frames make a window, late frames in a window raise the level to a coarser one, and a
// long on-time stretch lowers it again. No clock is read, so the milliseconds passed in are the
// only time there is.
struct Screen {
    const char* what;
    glm::vec2 css;
    float device_ratio;
    int level;
    PixelBudget::Choice expected;
};

class PixelBudgetChoice : public ::testing::TestWithParam<Screen> {};

// Slows the budget down to `level` with windows of frames at twice the budget.
PixelBudget at_level(int level) {
    PixelBudget budget;
    // Each step down takes a window of 30 slow frames, so level 4 needs about 120. The cap of 1000
    // ends the loop if the budget stops stepping.
    for (int i = 0; budget.level() < level && i < 1000; ++i) budget.frame(33.3, 16.7);
    return budget;
}

TEST_P(PixelBudgetChoice, RatioSamplesAndViewScale) {
    const Screen& s = GetParam();
    PixelBudget budget = at_level(s.level);
    // at_level() gives up silently at its frame cap, so the level is checked first; otherwise a
    // wrong level would look like a wrong choice.
    ASSERT_EQ(budget.level(), s.level);
    const PixelBudget::Choice c = budget.choose(s.css, s.device_ratio);
    // The ratio is the device's own, held to 2: 3.0 gives 2.0, while 1.5 and 0.5 stay as they are.
    // At level 0 a 390 x 844 screen is 780 x 1688 canvas pixels at 3x and gets 2 samples; at 1x it
    // is 390 x 844 and gets 4.
    EXPECT_FLOAT_EQ(c.ratio, s.expected.ratio) << s.what;
    EXPECT_EQ(c.samples, s.expected.samples) << s.what;
    EXPECT_FLOAT_EQ(c.view_scale, s.expected.view_scale) << s.what;
}

// Every level keeps the canvas (and the UI's text) at the screen's density up to 2x; slower
// levels give up the samples, then the 3D view's resolution.
INSTANTIATE_TEST_SUITE_P(
    Screens, PixelBudgetChoice,
    ::testing::Values(
        Screen{"3x phone: capped at 2x with 2 samples", {390, 844}, 3.0f, 0, {2.0f, 2, 1.0f}},
        Screen{"3x phone, slow: samples go first", {390, 844}, 3.0f, 1, {2.0f, 0, 1.0f}},
        Screen{"3x phone, slower: a smaller 3D view", {390, 844}, 3.0f, 2, {2.0f, 0, 0.7f}},
        Screen{"3x phone: the 3D view at half the canvas", {390, 844}, 3.0f, 3, {2.0f, 0, 0.5f}},
        Screen{"3x phone, slowest: the coarsest 3D view", {390, 844}, 3.0f, 4, {2.0f, 0, 0.35f}},
        Screen{"1x phone: never finer than the screen, room for 4 samples",
               {390, 844},
               1.0f,
               0,
               {1.0f, 4, 1.0f}},
        Screen{"1.5x phone", {412, 915}, 1.5f, 0, {1.5f, 2, 1.0f}},
        Screen{"2x tablet: the pixel count shrinks the 3D view",
               {768, 1024},
               2.0f,
               0,
               {2.0f, 0, 0.9f}},
        Screen{
            "a screen coarser than CSS pixels keeps its own", {800, 600}, 0.5f, 3, {0.5f, 2, 1.0f}},
        Screen{"an empty canvas does not divide by zero", {0, 0}, 3.0f, 0, {2.0f, 4, 1.0f}}),
    [](const ::testing::TestParamInfo<Screen>& tc) { return "case" + std::to_string(tc.index); });

TEST(PixelBudget, ABudgetStartedCoarseDrawsCoarseAndStillTriesFinerOnceOnTime) {
    PixelBudget::Settings coarse;
    coarse.start_level = 99;  // held to the last level
    PixelBudget budget(coarse);
    EXPECT_EQ(budget.level(), coarse.levels - 1);
    const PixelBudget::Choice c = budget.choose({390, 844}, 3.0f);
    EXPECT_FLOAT_EQ(c.ratio, 2.0f) << "the UI stays sharp";
    EXPECT_FLOAT_EQ(c.view_scale, coarse.min_view_scale);
    EXPECT_EQ(c.samples, 0);
    // 1200 frames of 16.7 ms are about 20 s, twice what a first probe takes. Stopping at the
    // change keeps a second probe from spoiling the check below.
    for (int i = 0; i < 20 * 60 && budget.level() == coarse.levels - 1; ++i)
        budget.frame(16.7, 16.7);
    EXPECT_EQ(budget.level(), coarse.levels - 2) << "steady frames probe a finer level";
}

TEST(PixelBudget, SlowWindowsStepDownAndStopAtTheLastLevel) {
    PixelBudget budget;
    int changes = 0;
    // frame() returns whether the level changed, so the sum counts changes. 29 frames leave the
    // window one short; the next call closes it.
    for (int i = 0; i < 29; ++i) changes += budget.frame(40, 16.7);
    EXPECT_EQ(changes, 0) << "a level is judged on a whole window";
    EXPECT_TRUE(budget.frame(40, 16.7));
    EXPECT_EQ(budget.level(), 1);
    for (int i = 0; i < 300; ++i) budget.frame(40, 16.7);
    EXPECT_EQ(budget.level(), PixelBudget::Settings{}.levels - 1);
}

// Windows of 30 frames, `late` of them at three times the budget.
void windows_with_late_frames(PixelBudget& budget, int windows, int late) {
    // Late frames come first in each window. The counts hold only if the budget stands at a
    // window's edge on entry, so callers feed it whole windows of 30.
    for (int w = 0; w < windows; ++w)
        for (int i = 0; i < 30; ++i) budget.frame(i < late ? 50.0 : 16.7, 16.7);
}

TEST(PixelBudget, OneLateFrameInAWindowIsAHitchTwoAreStutter) {
    PixelBudget budget;
    windows_with_late_frames(budget, 20, 1);
    EXPECT_EQ(budget.level(), 0) << "one late frame in 30 is not a slow device";
    for (int i = 0; i < 30; ++i) budget.frame(400, 16.7);
    EXPECT_EQ(budget.level(), 0) << "a hidden page's pauses are not frame times";
    windows_with_late_frames(budget, 1, 2);
    EXPECT_EQ(budget.level(), 1) << "two late frames in a window step down";
    // Lateness is measured against the budget passed with the frame: 33.4 ms is twice 16.7 but
    // only 0.1 over 33.3.
    for (int i = 0; i < 30; ++i) budget.frame(33.4, 33.3);
    EXPECT_EQ(budget.level(), 1) << "30 Hz frames are on time where the game asks for 30 Hz";
}

TEST(PixelBudget, OnlyWindowsWithNoLateFrameLeadToAFinerLevel) {
    PixelBudget budget = at_level(2);
    windows_with_late_frames(budget, 60, 1);  // 30 s, each window with one hitch
    EXPECT_EQ(budget.level(), 2)
        << "a level that misses a frame now and then is no place to climb from";
    // 25 x 30 x 16.7 ms is about 12.5 s, enough for one ten-second probe but not two, so the level
    // ends at exactly 1.
    windows_with_late_frames(budget, 25, 0);
    EXPECT_EQ(budget.level(), 1);
}

TEST(PixelBudget, SteadyFramesProbeAFinerLevelAndAFailedProbeWaitsLonger) {
    PixelBudget budget = at_level(2);
    auto seconds_until_level = [&](int level, double ms) {
        double t = 0;
        while (budget.level() != level && t < 600) {
            budget.frame(ms, 16.7);
            t += ms / 1000;
        }
        return t;
    };
    const double first = seconds_until_level(1, 16.7);
    // A window lasts 30 x 16.7 ms = 0.501 s, so 20 windows make 10.02 s, and the tolerance leaves
    // room for one more.
    EXPECT_NEAR(first, 10.0, 0.6) << "ten on-time seconds, then one level finer";
    seconds_until_level(2, 30.0);  // the finer level proves slow: back down
    EXPECT_EQ(budget.level(), 2);
    const double second = seconds_until_level(1, 16.7);
    EXPECT_GT(second, 1.8 * first) << "the next probe waits longer";
    // A result of 600 would mean the loop gave up before reaching the level, which the check above
    // would let through.
    EXPECT_LT(second, 600);
}

}  // namespace
}  // namespace br
