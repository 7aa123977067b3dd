// Pointers and layout: taps versus drags, drag distances, reference mapping, ad placement.
#include <gtest/gtest.h>

#include "backend/gl/input.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {
namespace {

// Feeds hand-made pointer positions to a PointerTracker and checks the events it adds to an
// InputFrame, then checks the reference mapping and the ad rectangles on their own. The fixture
// gives each pointer test a fresh tracker and frame and a 540x960 window, half the 1080x1920
// reference, so one window pixel is two reference units. Events pile up in the same frame across
// calls, which is why the tests index in_.pointer in call order.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override { tracker_.set_window({540, 960}); }
    PointerTracker tracker_;
    InputFrame in_;
};

TEST_F(PointerTest, AShortPressIsATapInReferenceCoordinates) {
    // Window (270, 480) at scale 0.5 is reference (540, 960), the middle of the frame. The release
    // lands 6 and 5 pixels from the press, and a tap has to survive that much wobble.
    tracker_.down(0, {270, 480}, in_);
    tracker_.move(0, {275, 484}, in_);
    tracker_.up(0, {276, 485}, in_);
    ASSERT_EQ(in_.pointer.size(), 3u);
    EXPECT_EQ(in_.pointer[0].type, PointerEvent::Down);
    EXPECT_FLOAT_EQ(in_.pointer[0].ref.x, 540.0f);
    EXPECT_FLOAT_EQ(in_.pointer[0].ref.y, 960.0f);
    EXPECT_EQ(in_.pointer[2].type, PointerEvent::Up);
    EXPECT_TRUE(in_.pointer[2].tap);
}

TEST_F(PointerTest, ADragIsNotATapEvenIfItComesBack) {
    tracker_.down(0, {100, 500}, in_);
    // The pointer goes 60 pixels out and ends 1 pixel from its start, so comparing only press and
    // release would call this a tap. The travel in between has to count.
    tracker_.move(0, {160, 500}, in_);
    tracker_.move(0, {101, 500}, in_);
    tracker_.up(0, {101, 500}, in_);
    EXPECT_FALSE(in_.pointer.back().tap);
}

TEST_F(PointerTest, MovesReportHowFarThePointerWentAndHoveringReportsNothing) {
    tracker_.down(0, {0, 500}, in_);
    tracker_.move(0, {270, 500}, in_);
    tracker_.move(0, {540, 400}, in_);
    ASSERT_EQ(in_.pointer.size(), 3u);
    // Deltas are window pixels, not reference units, which would give 540 here. Each is measured
    // from the event before, not from the press: (270, 500) to (540, 400) is (270, -100).
    EXPECT_FLOAT_EQ(in_.pointer[1].delta.x, 270.0f);
    EXPECT_FLOAT_EQ(in_.pointer[2].delta.x, 270.0f);
    EXPECT_FLOAT_EQ(in_.pointer[2].delta.y, -100.0f);
    EXPECT_FLOAT_EQ(in_.window.x, 540.0f);
    InputFrame hover;
    // tracker_ still holds pointer 0, which was never released, so hovering needs a tracker with
    // no press in it.
    PointerTracker idle;
    idle.set_window({540, 960});
    idle.move(0, {300, 300}, hover);  // moving without pressing reports nothing
    EXPECT_TRUE(hover.pointer.empty());
}

TEST_F(PointerTest, FingersAreTrackedApart) {
    tracker_.down(1, {100, 800}, in_);
    tracker_.down(2, {450, 800}, in_);
    // Finger 1 travels 100 pixels while finger 2 moves by one. If they shared a press position or
    // a travel distance, finger 2 would lose its tap.
    tracker_.move(1, {200, 800}, in_);
    tracker_.up(2, {451, 801}, in_);
    EXPECT_TRUE(in_.pointer.back().tap);
    EXPECT_EQ(in_.pointer.back().id, 2);
    EXPECT_TRUE(tracker_.held(1));
    EXPECT_FALSE(tracker_.held(2));
}

TEST(RefMapping, FitsThePortraitFrameAndInverts) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {0, 0}},
        {{540, 960}, 0.5f, {0, 0}},
        {{1000, 960}, 0.5f, {230, 0}},  // wide: bars left and right show more 3D
        {{540, 1200}, 0.5f, {0, 120}},  // tall phone
    };
    // The smaller of the two ratios wins and the rest is split evenly: 1000x960 gives min(0.93,
    // 0.5) = 0.5, and (1000 - 540) / 2 = 230 on each side.
    for (const Case& c : cases) {
        const RefMapping m = RefMapping::fit(c.window);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
        const glm::vec2 p(123, 456);
        EXPECT_NEAR(m.to_ref(m.to_window(p)).x, p.x, 1e-3f);
        EXPECT_NEAR(m.to_ref(m.to_window(p)).y, p.y, 1e-3f);
        EXPECT_NEAR(m.to_ref(c.window * 0.5f).x, 540.0f, 1e-3f);
    }
}

TEST(AdLayout, BannersFollowTheirDescription) {
    struct Case {
        const char* description;
        glm::vec2 size;
        float top;  // upper edge
    };
    // An explicit size is tripled into reference units, 280x250 becoming 840x750, and 12 units are
    // kept from the top or bottom edge. Case does not matter, and a size that does not parse falls
    // back to 960x150.
    const Case cases[] = {
        {"top standard", {960, 150}, 12},
        {"bottom standard", {960, 150}, 1920 - 12 - 150},
        {"bottom 280x250", {840, 750}, 1920 - 12 - 750},
        {"TOP Large", {960, 300}, 12},
        {"smart top", {1080, 150}, 12},
        {"center medium", {900, 750}, 960 - 375},
        {"", {960, 150}, 1920 - 12 - 150},
        {"bottom 300x nonsense", {960, 150}, 1920 - 12 - 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const UiRect r = banner_rect(c.description);
        EXPECT_FLOAT_EQ(r.size.x, c.size.x);
        EXPECT_FLOAT_EQ(r.size.y, c.size.y);
        EXPECT_FLOAT_EQ(r.center.y - r.size.y * 0.5f, c.top);
        EXPECT_FLOAT_EQ(r.center.x, 540.0f);
    }
    const UiRect close = interstitial_close_rect();
    EXPECT_TRUE(close.contains(close.center));
    EXPECT_GT(close.center.x, 900.0f);  // top right, where players look for it
    EXPECT_LT(close.center.y, 200.0f);
}

}  // namespace
}  // namespace br::render
