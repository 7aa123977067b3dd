// The desktop icons are drawn on the CPU at build time: the same sprite drawn by the GL renderer
// and by the CPU rasteriser must come out as the same picture.
#include <cmath>
#include <cstdlib>

#include "art/demo_frame.hpp"
#include "art/shape_raster.hpp"
#include "art/sprites.hpp"
#include "backend/gl/ui_layout.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

TEST_F(WindowTest, TheIconRasteriserMatchesTheRenderer) {
    const glm::vec4 back(0.1f, 0.1f, 0.12f, 1.0f);
    Frame frame;
    frame.show_3d = false;
    UiItem panel = ui_item(UiKind::Panel, {540, 960}, {1080, 1920});
    panel.color = back;
    panel.corner = 0;
    frame.ui.push_back(panel);
    const glm::vec2 center(540, 960), ref_size(800, 800);
    frame.ui.push_back(ui_item(UiKind::Image, center, ref_size, "app_icon"));
    const Image gl = render(frame, "");

    const RefMapping m = RefMapping::fit(glm::vec2(gl.width, gl.height));
    const int side = static_cast<int>(std::lround(ref_size.x * m.scale));
    const glm::ivec2 origin(m.to_window(center - ref_size * 0.5f));
    UiBatch batch(nullptr);
    ASSERT_TRUE(draw_sprite(batch, "app_icon", glm::vec2(side * 0.5f), glm::vec2(side), 0));
    RgbaImage cpu;
    std::string error;
    ASSERT_TRUE(rasterize(batch, side, side, cpu, error)) << error;

    // The CPU picture laid over the same backdrop, channel by channel.
    long total = 0, far = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* p = &cpu.pixels[(static_cast<size_t>(y) * side + x) * 4];
            const float a = p[3] / 255.0f;
            const glm::ivec4 g = gl.at(origin.x + x, origin.y + y);
            for (int k = 0; k < 3; ++k) {
                const float over = p[k] * a + back[k] * 255.0f * (1.0f - a);
                const int diff = std::abs(static_cast<int>(std::lround(over)) - g[k]);
                total += diff;
                if (diff > 40) ++far;
            }
        }
    }
    const double mean = static_cast<double>(total) / (3.0 * side * side);
    RecordProperty("mean_difference", std::to_string(mean));
    EXPECT_LT(mean, 2.0);
    EXPECT_LT(far, side * side * 3 / 200) << "channels off by more than 40: " << far;
}

}  // namespace
}  // namespace br::render::test
