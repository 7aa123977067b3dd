// What aim friction adds to a frame with a drag: the bottles' hit windows found and the drag
// stepped through them, on a level with many bottles, beside the look scale every drag pays for.
#include <benchmark/benchmark.h>

#include "app/aim_friction.hpp"
#include "app/input_map.hpp"
#include "level_in_play.hpp"
#include "platform/engine/object.hpp"

namespace {

const glm::vec2 kPhone(390, 844);

// A 20-point drag (a thumb at 1200 points a second over one frame) from the start view.
void BM_SettledDrag(benchmark::State& state) {
    auto host = level_in_play(static_cast<int>(state.range(0)), 1.0f / 60.0f);
    br::AimAssist assist;
    for (auto _ : state)
        benchmark::DoNotOptimize(assist.settle(host->engine(), kPhone, {20.0f, 0.0f}));
}
BENCHMARK(BM_SettledDrag)->Arg(1)->Arg(10)->Arg(17)->Unit(benchmark::kMicrosecond);

// The floor: what every drag already pays to turn points into the look axes.
void BM_LookScale(benchmark::State& state) {
    auto host = level_in_play(static_cast<int>(state.range(0)), 1.0f / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(br::look_scale(host->engine(), kPhone));
}
BENCHMARK(BM_LookScale)->Arg(1)->Arg(10)->Arg(17)->Unit(benchmark::kMicrosecond);

// A walk over the scene's objects, counting the live ones: the part of the friction's cost that
// any search of the scene pays.
void BM_WalkObjects(benchmark::State& state) {
    auto host = level_in_play(static_cast<int>(state.range(0)), 1.0f / 60.0f);
    for (auto _ : state) {
        int live = 0;
        for (br::GameObject* o : host->engine().all_objects()) live += o->live() ? 1 : 0;
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_WalkObjects)->Arg(1)->Arg(10)->Arg(17)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
