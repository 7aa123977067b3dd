// The splash's frames get the 3D view ready: after them, the first 3D frame draws with no GL state
// its programs have not been drawn with already, and looks as it would have without them.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "art/demo_frame.hpp"
#include "art/mesh_catalog.hpp"
#include "backend/gl/window.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// The range with every mesh of the catalogue in front of the camera once, and one opaque mesh
// fading out: every program, blend and face state the view has. No UI, banners' text included:
// the splash's glyphs would sit elsewhere in the atlas and shift a text's pixels by a step.
Frame every_mesh_frame() {
    Frame frame = demo_range_frame();
    frame.ui.clear();
    frame.banners.clear();
    float x = -4.0f;
    for (const std::string& name : mesh_names()) {
        frame.meshes.push_back(place(name, {x, 0.0f, 7.0f}));
        x += 8.0f / static_cast<float>(mesh_names().size());
    }
    frame.meshes.push_back(place(mesh_names().front(), {0.5f, 0.5f, 5.0f}, 30.0f, 1.0f,
                                 glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)));
    return frame;
}

Frame splash_frame() {
    Frame frame;
    frame.show_3d = false;
    frame.ui.push_back(ui_item(UiKind::Panel, {540, 960}, {1080, 1920}));
    frame.ui.push_back(ui_item(UiKind::Text, {540, 400}, {900, 200}, "", "BOTTLE RANGE", 120));
    return frame;
}

struct Shown {
    bool warmed_up = false;
    int splash_frames = 0;
    int cold_draws = 0;
    std::vector<std::uint8_t> first, pixels;  // the two 3D frames
};

// Shows up to `splash_frames` splash frames (fewer once the view is ready), then two 3D frames.
Shown show(Window& window, int splash_frames) {
    Shown r;
    for (; r.splash_frames < splash_frames && !window.warmed_up(); ++r.splash_frames) {
        window.draw(splash_frame());
        window.present();
    }
    r.warmed_up = window.warmed_up();
    const Frame frame = every_mesh_frame();
    for (int i = 0; i < 2; ++i) {
        window.draw(frame);
        if (i == 0) r.cold_draws = window.cold_draws();
        (i == 0 ? r.first : r.pixels) = window.read_pixels();
        window.present();
    }
    EXPECT_EQ(window.cold_draws(), r.cold_draws) << "the second 3D frame met new state";
    return r;
}

// As a host drives it: the splash drawn once, then drawn again only when the warm-up asks for it,
// and the frames in between take the 3D view's own steps.
Shown show_between(Window& window, int frames) {
    Shown r;
    window.draw(splash_frame());
    window.present();
    int drawn = 1, between = 0;
    for (int i = 0; i < frames && !window.warmed_up(); ++i) {
        if (window.warm_up_wants_drawn_frame()) {
            window.draw(splash_frame());
            window.present();
            ++drawn;
        } else if (window.warm_up_between_frames()) {
            ++between;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a frame's time passes
        }
    }
    r.warmed_up = window.warmed_up();
    r.splash_frames = drawn;
    EXPECT_GT(between, drawn) << "most of the warm-up is made in frames not drawn";
    const Frame frame = every_mesh_frame();
    window.draw(frame);
    r.cold_draws = window.cold_draws();
    r.first = window.read_pixels();
    return r;
}

TEST(SceneWarmUp, FramesNotDrawnMakeTheViewReadyAsDrawnOnesDo) {
    std::string error;
    Shown drawn, between;
    {
        auto window = open_hidden_window(error);
        if (!window) GTEST_SKIP() << "no display or OpenGL here (" << error << ")";
        drawn = show(*window, 200);
    }
    {
        auto window = open_hidden_window(error);
        ASSERT_TRUE(window) << error;
        between = show_between(*window, 3000);
    }
    EXPECT_TRUE(between.warmed_up);
    EXPECT_EQ(between.cold_draws, 0);
    ASSERT_EQ(between.first.size(), drawn.first.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < drawn.first.size(); ++i)
        differ += drawn.first[i] != between.first[i];
    EXPECT_EQ(differ, 0u) << "the warm-up between frames leaves nothing in the picture";
}

TEST(SceneWarmUp, TheSplashFramesDrawEveryStateTheViewUsesBeforeIt) {
    std::string error;
    Shown straight, warmed;
    {
        auto window = open_hidden_window(error);
        if (!window) GTEST_SKIP() << "no display or OpenGL here (" << error << ")";
        straight = show(*window, 0);
    }
    {
        auto window = open_hidden_window(error);
        ASSERT_TRUE(window) << error;
        warmed = show(*window, 200);
    }
    // Straight into 3D, every state is new at the first frame: the counter sees them.
    EXPECT_FALSE(straight.warmed_up);
    EXPECT_GT(straight.cold_draws, 5);
    // After the splash none is.
    EXPECT_TRUE(warmed.warmed_up);
    EXPECT_GT(warmed.splash_frames, 10) << "the warm-up should be spread over the frames";
    EXPECT_EQ(warmed.cold_draws, 0);
    // The warm-up leaves nothing behind in the picture (shadow map, depth, blend state), nor
    // does what is left of it at a first 3D frame with no splash before it.
    for (const auto& [a, b] :
         {std::pair{&straight.first, &warmed.first}, std::pair{&straight.pixels, &warmed.pixels}}) {
        ASSERT_EQ(a->size(), b->size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a->size(); ++i) differ += (*a)[i] != (*b)[i];
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace
}  // namespace br::render::test
