// Bands of rows handed out to a few threads: the splash's poster and titles sit in the middle
// and the top, so fixed halves would leave threads idle.
#include "app/hosts/desktop/first_picture.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "backend/gl/ui_compose.hpp"

namespace br {

std::vector<std::uint32_t> draw_first_picture(const render::Frame& frame, render::FontAtlas& font,
                                              glm::ivec2 size, render::PixelLayout layout) {
    if (size.x <= 0 || size.y <= 0) return {};
    render::UiBatch batch(&font);
    render::compose_frame_ui(batch, frame, render::RefMapping::fit(glm::vec2(size)));
    const std::vector<std::uint8_t> atlas = render::pending_atlas_texels(font);
    const render::UiRaster raster(batch, size, atlas, layout);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size.x) * size.y);
    constexpr int kBand = 32;  // rows; even, as the raster needs
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int band = next++; band * kBand < size.y; band = next++)
            raster.draw_rows(band * kBand, band * kBand + kBand, pixels.data());
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads, the same picture
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    return pixels;
}

}  // namespace br
