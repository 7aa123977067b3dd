// A hidden window for benchmarks of GL work, or a skipped benchmark when there is no display.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "backend/gl/window.hpp"

inline std::unique_ptr<br::render::Window> hidden_window(benchmark::State& state, int width,
                                                         int height) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    br::render::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.log = [](const std::string&) {};
    std::string error;
    auto window = br::render::Window::open(options, error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}
