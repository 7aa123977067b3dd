// Cost of the start-up splash drawn on the CPU (what an X11 window shows before its GL context
// exists): the whole picture on one thread and on the threads the program uses, at both sizes.
#include <benchmark/benchmark.h>

#include "app/host.hpp"
#include "app/hosts/desktop/first_picture.hpp"
#include "app/scene_view.hpp"
#include "backend/gl/ui_compose.hpp"

namespace {

// Both cases take their input from splash(), which builds the frame and rasterises its glyphs
// before any timing starts. One then times only the filling of rows from a batch composed
// beforehand, while the other hands the frame itself to draw_first_picture on each iteration, so
// their times do not cover the same work.
struct Splash {
    br::render::Frame frame;
    br::render::FontAtlas font;
    glm::ivec2 size;
};

Splash splash(glm::ivec2 size) {
    br::HostOptions options;
    options.temporary_store = true;
    br::Host host(options);
    br::start_scene(host.engine(), "");
    br::SceneView view;
    Splash s{view.build(host.engine(), host.ads(), nullptr), {}, size};
    s.font.load({}, [](const std::string&) {});
    // Needs the finished frame and the target size, so a Splash made for one size is not reused
    // for another.
    br::render::rasterise_glyphs(s.font, s.frame, size);
    return s;
}

void BM_SplashOneThread(benchmark::State& state) {
    Splash s = splash({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    br::render::UiBatch batch(&s.font);
    br::render::compose_frame_ui(batch, s.frame, br::render::RefMapping::fit(glm::vec2(s.size)));
    const std::vector<std::uint8_t> atlas = br::render::pending_atlas_texels(s.font);
    const br::render::UiRaster raster(batch, s.size, atlas);
    // Allocated once, outside the timed loop: 540 x 960 gives 518,400 four-byte pixels, which each
    // iteration overwrites.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(s.size.x) * s.size.y);
    for (auto _ : state) {
        raster.draw_rows(0, s.size.y, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_SplashOneThread)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_SplashAsTheProgramDrawsIt(benchmark::State& state) {
    Splash s = splash({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    for (auto _ : state) {
        benchmark::DoNotOptimize(br::draw_first_picture(s.frame, s.font, s.size, {}));
    }
}
// Wall time is used because the main thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_SplashAsTheProgramDrawsIt)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
