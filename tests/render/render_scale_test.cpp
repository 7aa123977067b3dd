// The 3D render scale against frame-time sequences: where it settles, how often it changes, and
// what it ignores.
#include "backend/gl/render_scale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace br::render {
namespace {

// Runs RenderScale, which picks the 3D resolution, on invented frame times in milliseconds, so
// every run repeats exactly. play() closes the loop: it reads the current scale, asks a Cost what
// a frame costs at that scale, feeds the time back and notes the changes in a Played. That
// feedback is what has to settle, since a coarser scale makes the next frames cheaper. Most tests
// judge a whole run by its final scale and its number of changes; others call frame() or
// budget_ms() directly.
constexpr double kBudget = 1000.0 / 60.0;

// A frame's time at a scale, and at which frame number (some machines change under the game).
using Cost = std::function<double(float scale, int frame)>;

struct Played {
    float final_scale = 1.0f;
    int changes = 0;
    int frames_at_full = 0;
    std::vector<int> back_to_full;  // frames at which full scale was tried again
};

// Step 0 is full scale, so a run starts there unless told otherwise.
Played play(const Cost& cost, int frames, double budget = kBudget, int start_step = 0) {
    RenderScale::Settings settings;
    settings.start_step = start_step;
    RenderScale scale(settings);
    Played run;
    for (int i = 0; i < frames; ++i) {
        // Read before frame() can change the scale, so this counts frames really drawn at full
        // scale.
        if (scale.scale() == 1.0f) ++run.frames_at_full;
        if (scale.frame(cost(scale.scale(), i), budget)) {
            ++run.changes;
            if (scale.scale() == 1.0f) run.back_to_full.push_back(i);
        }
    }
    run.final_scale = scale.scale();
    return run;
}

// Fixed work plus work per pixel, which goes with the square of the scale.
Cost per_pixel(double fixed_ms, double pixel_ms_at_full) {
    // per_pixel(2, 20) costs 22 ms at full scale and 2 + 20 * 0.7225 = 16.45 ms at 0.85, just
    // inside the 16.67 ms budget.
    return [=](float s, int) { return fixed_ms + pixel_ms_at_full * s * s; };
}

struct Case {
    const char* what;
    Cost cost;
    int frames;
    float final_scale;
    int max_changes;
};

class RenderScaleSettles : public ::testing::TestWithParam<Case> {};

TEST_P(RenderScaleSettles, OnTheFinestStepThatFitsWithoutFlicker) {
    const Case& c = GetParam();
    const Played run = play(c.cost, c.frames);
    EXPECT_FLOAT_EQ(run.final_scale, c.final_scale) << c.what;
    // The final scale alone would pass a run that swings back and forth and happens to end in the
    // right place. The limit on changes catches that.
    EXPECT_LE(run.changes, c.max_changes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RenderScaleSettles,
    ::testing::Values(
        Case{"fast frames stay at full scale", per_pixel(2, 10), 3000, 1.0f, 0},
        Case{"a little over: one step down, and it stays", per_pixel(2, 20), 3000, 0.85f, 1},
        Case{"on the edge between two steps: no flicker", per_pixel(2, 15.5), 6000, 0.85f, 1},
        Case{"far over: straight to the step that fits", per_pixel(2, 40), 3000, 0.5f, 1},
        Case{"hopeless: the coarsest step, and no probing up", per_pixel(2, 200), 6000, 0.4f, 1},
        Case{"one long frame in ten is noise", [](float, int i) { return i % 10 ? 8.0 : 40.0; },
             3000, 1.0f, 0},
        Case{"loading hitches are not frame times",
             [](float, int i) { return i % 4 ? 8.0 : 900.0; }, 3000, 1.0f, 0},
        Case{"slow while the machine is busy, full again once it is not",
             [](float s, int i) { return i < 600 ? 4 + 40 * s * s : 2 + 8 * s * s; }, 3000, 1.0f,
             4},
        Case{"work that does not shrink with the scale: down to the floor, then left there",
             [](float, int) { return 25.0; }, 3000, 0.4f, 3}),
    [](const ::testing::TestParamInfo<Case>& tc) { return "case" + std::to_string(tc.index); });

TEST(RenderScale, JudgesWholeWindowsAgainstTheBudgetItIsGiven) {
    RenderScale scale;
    int changes = 0;
    // frame() returns whether the scale changed, so the sum counts changes. Nineteen slow frames
    // must change nothing and the twentieth must.
    for (int i = 0; i < 19; ++i) changes += scale.frame(30, kBudget);
    EXPECT_EQ(changes, 0) << "a scale is judged on a whole window";
    EXPECT_TRUE(scale.frame(30, kBudget));
    EXPECT_LT(scale.scale(), 1.0f);

    RenderScale large;
    for (int i = 0; i < 200; ++i) large.frame(12, 1000.0 / 60.0);
    EXPECT_FLOAT_EQ(large.scale(), 1.0f) << "12 ms fits a 60 Hz frame";
    // The same object carries on with a budget of 8.33 ms. The budget comes in with each frame, so
    // a change of refresh rate needs no reset.
    for (int i = 0; i < 200; ++i) large.frame(12, 1000.0 / 120.0);
    EXPECT_LT(large.scale(), 1.0f) << "but not a 120 Hz one";
}

TEST(RenderScale, AFinerStepThatFailsIsTriedAgainLessOften) {
    // Full scale costs far more than the per-pixel model predicts (say a cache that overflows):
    // each probe up fails, and the gaps between probes grow.
    const int frames = 20000;
    // At 0.85 a frame takes 9 ms, and scaling that by pixel count predicts at most 9 / 0.7225 =
    // 12.5 ms at full scale. That looks like a fit, so the controller keeps trying, and each try
    // really costs 30 ms.
    const Played run = play([](float s, int) { return s >= 1.0f ? 30.0 : 9.0; }, frames);
    // Four tries give three gaps, enough to show growth and to keep front() and back() off an
    // empty vector.
    ASSERT_GE(run.back_to_full.size(), 4u);
    std::vector<int> gaps;
    for (std::size_t i = 1; i < run.back_to_full.size(); ++i)
        gaps.push_back(run.back_to_full[i] - run.back_to_full[i - 1]);
    for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_GE(gaps[i], gaps[i - 1]);
    EXPECT_GE(gaps.back(), 4 * gaps.front()) << "the wait grows";
    EXPECT_LT(run.frames_at_full, frames / 100) << "slow frames stay rare";
    // The first window is drawn at full scale; after it, each try up costs its first few frames.
    const RenderScale::Settings settings;
    // play() records only changes, so the start at full scale is not among the tries; the bound
    // below adds it as one window. The default settings match the run, because play() sets nothing
    // but start_step, and to its default run from full scale.
    const int tries = static_cast<int>(run.back_to_full.size());
    EXPECT_LE(run.frames_at_full, settings.window + tries * settings.probe_verdict)
        << "each try is given up after its first few frames";
    // Down from full and up to the step that holds, then up and back once a try.
    EXPECT_LE(run.changes, 2 + 2 * tries) << "back to the step that held, not below it";
    EXPECT_LE(run.changes, 50) << "and changes stay few";
}

TEST(RenderScale, TheSoftwareStartClimbsOnlyWhereFramesLeaveRoom) {
    struct Start {
        const char* what;
        Cost cost;
        float final_scale;
        int max_changes;
        // Zero means full scale may not even be tried.
        int max_frames_at_full;
    };
    // Where a run settles depends on where it starts. per_pixel(2, 20) holds 0.85 when coming down
    // from full scale, but from half it stops at 0.7, because 0.85 would fit by only 0.2 ms.
    const Start starts[] = {
        {"a fast machine climbs back to full within a few seconds", per_pixel(2, 10), 1.0f, 3,
         3000},
        {"a little over at full: it climbs only while the next step surely fits, never to full",
         per_pixel(2, 20), 0.7f, 1, 0},
        {"far over at full but fits at half: it stays at half", per_pixel(2, 40), 0.5f, 0, 0},
        {"over even at half: one step down to the coarsest", per_pixel(5, 60), 0.4f, 1, 0},
        {"work that does not shrink: down once, then left there", [](float, int) { return 25.0; },
         0.4f, 1, 0},
        {"one frame in ten is slower: it climbs only as far as that frame still fits",
         [](float s, int i) { return (2 + 10 * s * s) * (i % 10 ? 1.0 : 1.6); }, 0.7f, 1, 0},
    };
    // The rows above assume a start at half scale. If the steps are changed, the test stops here
    // instead of failing row by row.
    ASSERT_FLOAT_EQ(RenderScale::kSteps[RenderScale::kSoftwareStartStep], 0.5f);
    for (const Start& s : starts) {
        const Played run = play(s.cost, 3000, kBudget, RenderScale::kSoftwareStartStep);
        EXPECT_FLOAT_EQ(run.final_scale, s.final_scale) << s.what;
        EXPECT_LE(run.changes, s.max_changes) << s.what;
        EXPECT_LE(run.frames_at_full, s.max_frames_at_full) << s.what;
        if (s.final_scale == 1.0f) {
            // At least 2400 of the 3000 frames at full scale, so the climb may take 600 frames,
            // ten seconds at 60 a second.
            EXPECT_GE(run.frames_at_full, 3000 - 600) << s.what;
        }
    }
    RenderScale::Settings past_the_end;
    // An index past the end has to land on the last, coarsest step.
    past_the_end.start_step = 99;
    EXPECT_FLOAT_EQ(RenderScale(past_the_end).scale(), RenderScale::kSteps.back());
}

// The budget drops somewhere between 1080x1080 and 1080x1920. A window with no size gets the full
// 16.67 ms.
TEST(RenderScale, BudgetIsHalvedOnLargeScreens) {
    EXPECT_NEAR(RenderScale::budget_ms({540, 960}), 16.67, 0.01);
    EXPECT_NEAR(RenderScale::budget_ms({1080, 1080}), 16.67, 0.01);
    EXPECT_NEAR(RenderScale::budget_ms({1080, 1920}), 8.33, 0.01);
    EXPECT_NEAR(RenderScale::budget_ms({0, 0}), 16.67, 0.01);
}

}  // namespace
}  // namespace br::render
