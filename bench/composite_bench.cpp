// The pass that puts the kept UI layer over the scaled 3D view at 1080x1920 (the view at half
// width and height, as a software rasteriser draws it): the layer read over the whole window
// against only the tiles the UI can show in, for a level's HUD and a screenful of UI. Each
// iteration waits for the pass to be rasterised. Skipped when no display or GL can be had.
#include <chrono>
#include <string>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "art/demo_frame.hpp"
#include "backend/gl/gl.hpp"
#include "backend/gl/scaled_target.hpp"
#include "backend/gl/ui_compose.hpp"
#include "backend/gl/ui_layer.hpp"
#include "hidden_window.hpp"

namespace {

using namespace br::render;

// CPU time of every thread of the process, the rasteriser's included: the pass's work, which a
// busy machine stretches less than its wall time.
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// range(0): the tile size (0: the whole window in one); range(1): 0 the range's HUD, 1 the
// level-select menu's screenful of UI.
void BM_Composite1080x1920(benchmark::State& state) {
    auto window = hidden_window(state, 1080, 1920);
    if (!window) return;
    const glm::ivec2 size(1080, 1920);
    UiRenderer ui;
    std::string error;
    if (!ui.init(false, error)) return state.SkipWithError(error.c_str());
    FontAtlas font;
    font.load({}, [](const std::string&) {});
    UiBatch batch(&font);
    const RefMapping mapping = RefMapping::fit(glm::vec2(size));
    compose_frame_ui(batch, state.range(1) ? demo_menu_frame() : demo_range_frame(), mapping);
    ScaledTarget view;
    UiLayer layer;
    if (!view.resize(size / 2) || !layer.resize(size)) return state.SkipWithError("no layer");
    layer.set_tile(static_cast<int>(state.range(0)));
    layer.update(ui, batch, font, mapping);
    glFinish();
    const double cpu0 = process_cpu_ms();
    std::chrono::duration<double, std::milli> in_call{0};
    for (auto _ : state) {
        // The view is drawn into each frame, as the 3D pass does, so the pass waits for it too.
        glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer());
        glViewport(0, 0, size.x / 2, size.y / 2);
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const auto t0 = std::chrono::steady_clock::now();
        layer.draw_with_scene(0, view.texture());
        glFlush();
        in_call += std::chrono::steady_clock::now() - t0;
        glFinish();
    }
    state.counters["all_threads_cpu_ms"] =
        benchmark::Counter((process_cpu_ms() - cpu0) / static_cast<double>(state.iterations()));
    // How long the caller is held before it may go on with the next frame's work.
    state.counters["call_ms"] =
        benchmark::Counter(in_call.count() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Composite1080x1920)
    ->ArgsProduct({{0, 32, 64, 128}, {0, 1}})
    ->ArgNames({"tile", "menu"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
