// The start-up splash is first shown as a picture drawn on the CPU, before the window's GL context
// exists; the GL renderer then draws the same frame over it. The two must be the same picture, or
// the player sees the splash jump or flash when GL takes over.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/host.hpp"
#include "app/hosts/desktop/first_picture.hpp"
#include "app/scene_view.hpp"
#include "backend/gl/png_writer.hpp"
#include "backend/gl/ui_compose.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// RGBA bytes in memory, as the GL read-back gives them.
constexpr PixelLayout kRgba{0, 8, 16};

struct Difference {
    double mean = 0;  // per channel, 0..255
    int max = 0;
    long far = 0;  // channels off by more than 24
};

Difference compare(const Image& gl, const std::vector<std::uint32_t>& cpu) {
    Difference d;
    long total = 0;
    for (int y = 0; y < gl.height; ++y) {
        for (int x = 0; x < gl.width; ++x) {
            const glm::ivec4 g = gl.at(x, y);
            const std::uint32_t c = cpu[static_cast<size_t>(y) * gl.width + x];
            for (int k = 0; k < 3; ++k) {
                const int diff = std::abs(static_cast<int>(c >> (8 * k) & 0xffu) - g[k]);
                total += diff;
                d.max = std::max(d.max, diff);
                if (diff > 24) ++d.far;
            }
        }
    }
    d.mean = static_cast<double>(total) / (3.0 * gl.width * gl.height);
    return d;
}

TEST_F(WindowTest, TheSplashDrawnOnTheCpuIsTheOneGlDraws) {
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    start_scene(host.engine(), "");
    SceneView view;
    const Frame frame = view.build(host.engine(), host.ads(), nullptr);
    ASSERT_FALSE(frame.show_3d) << "the start-up scene opens on its 2D splash";
    const Image gl = render(frame, "splash_gl");
    const glm::ivec2 size(gl.width, gl.height);

    // As the program does it: the glyphs rasterised into a fresh atlas, then the picture.
    FontAtlas font;
    ASSERT_TRUE(font.load({}, [](const std::string&) {}));
    rasterise_glyphs(font, frame, size);
    const std::vector<std::uint32_t> cpu = draw_first_picture(frame, font, size, kRgba);
    ASSERT_EQ(cpu.size(), static_cast<size_t>(size.x) * size.y);
    std::vector<std::uint8_t> bytes(cpu.size() * 4);
    for (size_t i = 0; i < cpu.size(); ++i)
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = k < 3 ? static_cast<std::uint8_t>(cpu[i] >> (8 * k)) : 255;
    EXPECT_TRUE(write_png(shot_path("splash_cpu"), size.x, size.y, bytes));

    const Difference d = compare(gl, cpu);
    RecordProperty("mean_difference", std::to_string(d.mean));
    RecordProperty("max_difference", std::to_string(d.max));
    // Measured: a mean of 0.04 and a few dozen channels off by 13 to 32, all on the anti-aliased
    // edges of the big titles' glyphs, where the distance field is steep. A layout off by a pixel,
    // a missing shape or text, or a channel in the wrong place fails by far.
    EXPECT_LT(d.mean, 0.25) << "max " << d.max << ", far " << d.far;
    EXPECT_LE(d.max, 48);
    EXPECT_LT(d.far, static_cast<long>(size.x) * size.y * 3 / 10000)
        << "channels off by more than 24 (max " << d.max << ")";
}

}  // namespace
}  // namespace br::render::test
