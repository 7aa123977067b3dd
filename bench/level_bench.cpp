// Per-level cost headless: a frame of each of the twenty levels in play, and loading the menu and
// the gameplay scene (the unload of the scene before included, as in the game).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/host.hpp"
#include "level/complete_failed.hpp"
#include "level/pause_resume.hpp"
#include "progress/keys.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenuScene = 1;

std::unique_ptr<br::Host> make_host() {
    br::HostOptions options;
    options.temporary_store = true;
    auto host = std::make_unique<br::Host>(options);
    host->engine().log().set_enabled(false);
    return host;
}

void choose_level(br::Engine& e, int n) {
    e.prefs().set_string(br::keys::level_name, br::keys::level_name_of(n));
    e.prefs().set_int(br::keys::level_num, n);
}

// Level n loaded, its instructions closed, a second of play behind it.
void start_level(br::Engine& e, int n) {
    choose_level(e, n);
    e.load_scene("main_scene");
    e.apply_pending_load();
    e.frame(kFrame);
    e.find_component<br::pause_resume>()->Instruction_panel();
    for (int i = 0; i < 60; ++i) e.frame(kFrame);
}

void BM_LevelFrame(benchmark::State& state) {
    auto host = make_host();
    br::Engine& e = host->engine();
    start_level(e, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        br::complete_failed::timeleft = 90.0f;  // the level keeps running however long we measure
        e.frame(kFrame);
    }
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 20)->Unit(benchmark::kMicrosecond);

void BM_LoadMenu(benchmark::State& state) {
    auto host = make_host();
    br::Engine& e = host->engine();
    for (auto _ : state) {
        e.load_scene(kMenuScene);
        e.apply_pending_load();
    }
}
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond);

void BM_LoadGameplay(benchmark::State& state) {
    auto host = make_host();
    br::Engine& e = host->engine();
    choose_level(e, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        e.load_scene("main_scene");
        e.apply_pending_load();
    }
}
BENCHMARK(BM_LoadGameplay)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
