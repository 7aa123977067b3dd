// Cost of reaching a controller by its scene names: a button press, a script `call` and a field
// read by name, each on a live gameplay scene with cheap operations so the lookup is what counts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "app/script.hpp"
#include "level/pause_resume.hpp"
#include "level_in_play.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

// Every allocation of the process is counted, so each case can say how many one call makes.
// (The compiler sees the replaced pair below as malloc and free and would call them mismatched.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
std::atomic<long long> g_allocations{0};

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Allocations per iteration of the timed loop, as a counter beside the time.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : state_(state), start_(g_allocations) {}
    ~AllocationCount() {
        const auto n = static_cast<double>(g_allocations - start_);
        state_.counters["allocs"] =
            n / static_cast<double>(std::max<long long>(1, state_.iterations()));
    }

private:
    benchmark::State& state_;
    long long start_;
};

// The pause panel's "music on" button: one binding to an operation that only sets the volume.
br::Button* music_on_button(br::Engine& e) {
    for (br::GameObject* o : e.all_objects())
        if (br::Button* b = o->get<br::Button>())
            if (b->bindings.size() == 1 && b->bindings[0].op == "MusicOn") return b;
    return nullptr;
}

void BM_ButtonPress(benchmark::State& state) {
    auto host = level_in_play(1, kFrame);
    br::Button* button = music_on_button(host->engine());
    if (!button) {
        state.SkipWithError("no music button");
        return;
    }
    AllocationCount count(state);
    for (auto _ : state) benchmark::DoNotOptimize(button->click());
}
BENCHMARK(BM_ButtonPress)->Unit(benchmark::kNanosecond);

void BM_ScriptCall(benchmark::State& state) {
    auto host = level_in_play(1, kFrame);
    br::ScriptRunner runner(*host);
    const std::vector<std::string> line{"call", "pause_resume.MusicOn"};
    AllocationCount count(state);
    for (auto _ : state) benchmark::DoNotOptimize(runner.execute(line));
}
BENCHMARK(BM_ScriptCall)->Unit(benchmark::kNanosecond);

// A field near the end of the gun's list, and a static read with no instance in the way.
void BM_FieldReadByName(benchmark::State& state) {
    auto host = level_in_play(1, kFrame);
    br::ScriptRunner runner(*host);
    const std::string path = state.range(0) == 0 ? "Gun.clips" : "complete_failed.timeleft";
    std::string error;
    AllocationCount count(state);
    for (auto _ : state) benchmark::DoNotOptimize(runner.read_path(path, error));
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_FieldReadByName)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
