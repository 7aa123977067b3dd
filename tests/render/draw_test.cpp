// Drawing whole frames in a hidden window: the demo range and menu come out as a picture, not a
// blank or a debug view.
#include <fstream>

#include "platform/render/demo_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

TEST_F(WindowTest, DemoRangeShowsSceneHudAndBanner) {
    const Image img = render(demo_range_frame(), "render_demo");
    std::ifstream png(shot_path("render_demo"), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(distinct_colors(img), 400);
    // The sky at the top is blue-ish, the sand at the sides of the stage warm.
    const glm::ivec4 sky = img.at_ref({540, 420});
    EXPECT_GT(sky.b, sky.r - 40);
    // "LEVEL 7" is white text: its line holds bright pixels.
    int bright = 0;
    for (int x = 300; x < 780; x += 4) {
        const glm::ivec4 p = img.at_ref({static_cast<float>(x), 130});
        if (p.r > 235 && p.g > 235 && p.b > 235) ++bright;
    }
    EXPECT_GT(bright, 10);
}

TEST_F(WindowTest, DemoMenuDrawsTiles) {
    const Image img = render(demo_menu_frame(), "render_menu");
    EXPECT_GT(distinct_colors(img), 200);
    // A green level tile sits where the grid starts.
    const glm::ivec4 tile = img.at_ref({150 - 60, 620 - 40});
    EXPECT_GT(tile.g, tile.r);
    EXPECT_GT(tile.g, tile.b);
}

}  // namespace
}  // namespace br::render::test
