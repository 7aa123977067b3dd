// Cost of the 3D view's tiling textures at its first frame: computing the noise and sand pixels,
// and handing the sand to GL with its mip levels (in a hidden window; skipped without GL).
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "backend/gl/scene_textures.hpp"
#include "backend/gl/window.hpp"
#include "hidden_window.hpp"

namespace {

void BM_NoiseTexture256(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(br::render::make_noise_rgba(256));
}
BENCHMARK(BM_NoiseTexture256)->Unit(benchmark::kMillisecond);

void BM_SandTexture512(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(br::render::make_sand_rgba(512));
}
BENCHMARK(BM_SandTexture512)->Unit(benchmark::kMillisecond);

void BM_UploadSand512WithMips(benchmark::State& state) {
    auto window = hidden_window(state, 64, 64);
    if (!window) return;
    const std::vector<std::uint8_t> sand = br::render::make_sand_rgba(512);
    for (auto _ : state) {
        GLuint tex = br::render::upload_tiling_texture(sand, 512);
        glFinish();
        glDeleteTextures(1, &tex);
    }
}
BENCHMARK(BM_UploadSand512WithMips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
