// The game program: a window by default, or the headless script runner with --headless.
#include <cstdio>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/host.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "scenes/content.hpp"
#include "scenes/level_content.hpp"

namespace {

int run_headless(const br::AppOptions& options) {
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "cannot read script %s\n", options.script.c_str());
            return 2;
        }
    }
    br::HostOptions host_options;
    host_options.data_dir = options.data_dir;
    host_options.temporary_store = options.data_dir.empty();
    br::Host host(host_options);
    if (!options.scene.empty()) {
        host.engine().load_scene(options.scene);
        host.engine().apply_pending_load();
    }
    br::ScriptRunner runner(host);
    return runner.run(options.script.empty() ? std::cin : file);
}

bool parse_size(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
    br::process_start();
    CLI::App app{"Bottle Range - break every bottle before the clock runs out"};
    br::AppOptions options;
    std::string size;
    app.add_flag("--headless", options.headless, "run without a window, reading script commands");
    app.add_option("--script", options.script, "script file (headless: default standard input)");
    app.add_option("--data-dir", options.data_dir, "folder of the saved progress");
    app.add_option("--scene", options.scene, "start in this scene (build index or name)");
    app.add_option("--screenshot", options.screenshot, "with --script in a window: save the last frame (PNG)");
    app.add_option("--frame-log", options.frame_log, "window: write frame times (milliseconds) to a file");
    app.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    app.add_option("--size", size, "window size WxH (default 540x960)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!size.empty() && !parse_size(size, options.width, options.height)) {
        std::fprintf(stderr, "--size wants WxH, for example 540x960\n");
        return 2;
    }
    // Bad level content stops the game here, with a message naming the file, the level and the field.
    try {
        br::validate_level_content();
    } catch (const br::ContentError& e) {
        std::fprintf(stderr, "bad content: %s\n", e.what());
        return 3;
    }
    return options.headless ? run_headless(options) : br::run_window(options);
}
