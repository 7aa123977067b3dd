// A lost drawing context: every GL resource dropped and made again, and the frames that follow
// come out as they did before the loss (the page's context restore takes the same path).
#include <cstdlib>
#include <vector>

#include "art/demo_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// The menu (2D, then 3D under the UI) and the range with its HUD, each frame read back.
std::vector<std::vector<std::uint8_t>> draw_frames(Window& w) {
    std::vector<std::vector<std::uint8_t>> frames;
    const Frame sequence[] = {demo_menu_frame(), demo_range_frame(0.0f), demo_range_frame(0.5f),
                              demo_range_frame(0.5f)};
    for (const Frame& f : sequence) {
        w.poll();
        w.draw(f);
        frames.push_back(w.read_pixels());
        w.present();
    }
    return frames;
}

TEST(ContextLoss, EveryResourceMadeAgainDrawsTheSameFrames) {
    std::string error;
    std::unique_ptr<Window> w = open_hidden_window(error);
    if (!w) GTEST_SKIP() << "no display or OpenGL here (" << error << ")";
    const auto before = draw_frames(*w);
    ASSERT_GT(distinct_colors({270, 480, before.back()}), 50) << "the range is drawn";

    w->drop_gl();
    EXPECT_FALSE(w->has_gl());
    w->poll();
    w->draw(demo_range_frame(0.0f));  // a frame asked for while the context is gone draws nothing
    w->present();
    EXPECT_TRUE(w->read_pixels().empty());

    ASSERT_TRUE(w->rebuild_gl(error)) << error;
    const auto after = draw_frames(*w);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "frame " << i << " differs after the rebuild";

    // A second loss in the same run takes the same path.
    w->drop_gl();
    ASSERT_TRUE(w->rebuild_gl(error)) << error;
    EXPECT_TRUE(draw_frames(*w).back() == before.back());
}

}  // namespace
}  // namespace br::render::test
