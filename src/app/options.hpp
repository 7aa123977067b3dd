// Command-line options of the game program.
#pragma once

#include <string>

namespace br {

struct AppOptions {
    bool headless = false;
    std::string script;      // a script file; headless without one reads standard input
    std::string data_dir;
    std::string scene;       // start in this registered scene instead of the start-up scene
    std::string screenshot;  // window + script: save the last frame here
    bool fullscreen = false;
    int width = 540, height = 960;
};

// The window mode; returns the process exit code.
int run_window(const AppOptions& options);

}  // namespace br
