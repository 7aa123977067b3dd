// Command-line options of the game program.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace br {

struct Catalogue;

struct AppOptions {
    bool headless = false;
    std::string script;  // a script file; headless without one reads standard input
    std::string data_dir;
    std::string scene;       // start in this registered scene instead of the start-up scene
    std::string screenshot;  // window + script: save the last frame here
    std::string frame_log;   // window: write the start-up time and every frame's duration here
    bool fullscreen = false;
    int width = 540, height = 960;
    std::shared_ptr<const Catalogue> content;  // read and checked before any mode starts
};

// The moment main() began (the first call fixes it); start-up figures are measured from here.
std::chrono::steady_clock::time_point process_start();

// The hosts: the window mode (src/app/hosts/desktop) and the headless script runner
// (src/app/hosts/headless); each returns the process exit code.
int run_window(const AppOptions& options);
int run_headless(const AppOptions& options);

}  // namespace br
