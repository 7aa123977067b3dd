// Frame cost of the window back end: the demo range at 1080x1920 (about 40 meshes and 30 UI
// items) drawn and shown in a hidden window; skipped when no display or GL can be had.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "art/demo_frame.hpp"
#include "backend/gl/window.hpp"
#include "hidden_window.hpp"

namespace {

br::render::Frame budget_frame() {
    using namespace br::render;
    Frame f = demo_range_frame();
    while (f.meshes.size() > 40) {
        const auto it = std::find_if(f.meshes.rbegin(), f.meshes.rend(),
                                     [](const MeshInstance& m) { return m.mesh == "bottle"; });
        if (it == f.meshes.rend()) break;
        f.meshes.erase(std::next(it).base());
    }
    while (f.ui.size() < 30) {
        f.ui.push_back(ui_item(UiKind::Image,
                               {60.0f + 40.0f * static_cast<float>(f.ui.size()), 400}, {60, 60},
                               "star"));
    }
    return f;
}

void BM_DrawFrame1080x1920(benchmark::State& state) {
    auto window = hidden_window(state, 1080, 1920);
    if (!window) return;
    const br::render::Frame frame = budget_frame();
    for (auto _ : state) {
        window->poll();
        window->draw(frame);
        window->present();
    }
    window->read_pixels();  // waits for the last frame
}
BENCHMARK(BM_DrawFrame1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
