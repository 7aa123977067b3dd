// Drawing only what changes: which differences between two frames count as a new picture, and
// when the rule draws a changed, a still or an idly animated frame.
#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/redraw_rule.hpp"

namespace br {
namespace {

// Checks both halves of drawing on change: same_picture() tells whether two frames look alike, and
// RedrawRule decides from the picture, the size, the time and the renderer's state whether to
// draw. A caller asks wants() for a frame and calls drawn() only after a yes, so the rule knows
// what was last put on screen. The callback passed last tells whether animation runs at full rate;
// this one says no.
const auto idle = [] { return false; };

// The change cases reach the mesh and the UI item by index 0, so the frame must keep at least one
// of each.
render::Frame sample_frame() {
    render::Frame f;
    f.camera.position = {0, 1.6f, -4};
    render::MeshInstance bottle;
    bottle.mesh = "bottle";
    bottle.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 5));
    f.meshes.push_back(bottle);
    render::UiItem clock;
    clock.kind = render::UiKind::Text;
    clock.center = {540, 288};
    clock.text = "29";
    f.ui.push_back(clock);
    return f;
}

struct ChangeCase {
    const char* what;
    std::function<void(render::Frame&)> change;
    bool same;
};

TEST(SamePicture, WhatCountsAsAChange) {
    // model[3] is the matrix's translation column: 1e-5 added to x is too small to count, 0.01 is
    // a move.
    const ChangeCase cases[] = {
        {"nothing", [](render::Frame&) {}, true},
        {"a paused level's creep", [](render::Frame& f) { f.meshes[0].model[3].x += 1e-5f; }, true},
        {"a bottle moved a centimetre", [](render::Frame& f) { f.meshes[0].model[3].x += 0.01f; },
         false},
        {"the camera turned",
         [](render::Frame& f) { f.camera.rotation = glm::quat(glm::vec3(0, 0.01f, 0)); }, false},
        {"the clock ticked", [](render::Frame& f) { f.ui[0].text = "28"; }, false},
        {"a button held down", [](render::Frame& f) { f.ui[0].pressed = true; }, false},
        {"a panel fading in", [](render::Frame& f) { f.ui[0].color.a = 0.9f; }, false},
        {"a bottle broke", [](render::Frame& f) { f.meshes.clear(); }, false},
        {"an interstitial", [](render::Frame& f) { f.interstitial = true; }, false},
        {"a banner", [](render::Frame& f) { f.banners.push_back("top standard"); }, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are built anew for each case, so changes cannot pile up and equality has to
        // come from the contents.
        render::Frame changed = sample_frame();
        c.change(changed);
        EXPECT_EQ(same_picture(sample_frame(), changed), c.same);
    }
}

TEST(RedrawRule, AStillPictureIsDrawnUntilSettledAndThenNoMore) {
    RedrawRule rule;
    const glm::ivec2 size(540, 960);
    const render::Frame still = sample_frame();
    double t = 0;
    int drawn = 0;
    for (int i = 0; i < 120; ++i, t += 1.0 / 60) {
        // A refused frame skips drawn(), but the loop header still moves the time on.
        if (!rule.wants(still, size, t, false, idle)) continue;
        rule.drawn(still, size, t);
        ++drawn;
    }
    EXPECT_EQ(drawn, 2) << "the first frame and the one that settles it";
    EXPECT_TRUE(rule.wants(still, {1080, 1920}, t, false, idle)) << "a new window size";
    EXPECT_TRUE(rule.wants(still, size, t, true, idle)) << "the renderer still warming up";
    // Picture and size are those already drawn and settled, so without forget() the rule would
    // refuse this frame.
    rule.forget();
    EXPECT_TRUE(rule.wants(still, size, t, false, idle)) << "after coming back";
}

TEST(RedrawRule, IdleAnimationAtTheIdleRatePlayAtFullRate) {
    for (const bool full_rate : {false, true}) {
        SCOPED_TRACE(full_rate ? "in play" : "idle menu");
        RedrawRule rule;
        render::Frame f = sample_frame();
        int drawn = 0;
        for (int i = 0; i < 120; ++i) {  // two seconds at 60 a second, every frame different
            const double t = i / 60.0;
            // A step of 0.01 is large enough to count as a change, so no frame here is refused for
            // being still.
            f.meshes[0].model[3].y = 1.0f + 0.01f * static_cast<float>(i);
            if (!rule.wants(f, {540, 960}, t, false, [&] { return full_rate; })) continue;
            rule.drawn(f, {540, 960}, t);
            ++drawn;
        }
        if (full_rate) {
            EXPECT_EQ(drawn, 120);
        } else {
            // Two seconds allow twice the idle rate, plus one for the frame at time zero. The
            // lower bound is looser because draws can only land on steps of 1/60 s.
            EXPECT_LE(drawn, 2 * RedrawRule::kIdleFps + 1);
            EXPECT_GE(drawn, 2 * RedrawRule::kIdleFps - 5);
        }
    }
}

}  // namespace
}  // namespace br
