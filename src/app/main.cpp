// The game program: a window by default, or the headless script runner with --headless.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <CLI/CLI.hpp>

#include "app/host.hpp"
#include "app/options.hpp"
#include "app/progress_cli.hpp"
#include "app/report_cli.hpp"
#include "app/script.hpp"
#include "app/stop_signals.hpp"
#include "app/version.hpp"
#include "content/catalogue.hpp"
#include "content/content_file.hpp"
#include "servers/physics/world.hpp"
#include "servers/prefs/store.hpp"

namespace {

// A whole decimal number from `first` to `last` and nothing else.
bool parse_whole(const char* first, const char* last, int& out) {
    if (first == last || *first < '0' || *first > '9') return false;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}

// "WxH", nothing before or after, each side 64..16384.
bool parse_size(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    return parse_whole(begin, begin + x, w) && parse_whole(begin + x + 1, begin + text.size(), h) &&
           w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

[[noreturn]] void out_of_memory_before_main() {
    static const char kMessage[] = "out of memory\n";
    (void)!::write(2, kMessage, sizeof kMessage - 1);
    ::_exit(br::physics::kOutOfMemoryExit);
}

// Before main nothing can catch std::bad_alloc (the class and scene tables are made then, and the
// exception itself may find no memory): an allocation that fails there ends the run as one in main
// does. main hands failures back to std::bad_alloc.
struct OutOfMemoryBeforeMain {
    OutOfMemoryBeforeMain() { std::set_new_handler(out_of_memory_before_main); }
};
__attribute__((init_priority(101))) const OutOfMemoryBeforeMain out_of_memory_before_main_set;

}  // namespace

int run(int argc, char** argv) {
#if defined(__GLIBC__)
    // One heap for every thread: the few helper threads (the host made while the window opens,
    // clips and textures computed meanwhile) would each keep an arena of their own, holding the
    // pages of what they freed; shared, those pages serve the frames that follow (up to a MiB of
    // the game's peak). None of them allocates often enough to wait on the others.
    mallopt(M_ARENA_MAX, 1);
#endif
    CLI::App app{"Bottle Range - break every bottle before the clock runs out"};
    br::AppOptions options;
    std::string size;
    app.add_flag("--headless", options.headless, "run without a window, reading script commands");
    app.add_option("--script", options.script, "script file (headless: default standard input)");
    app.add_option("--data-dir", options.data_dir, "folder of the saved progress");
    app.add_option("--scene", options.scene, "start in this scene (build index or name)");
    app.add_option("--screenshot", options.screenshot,
                   "with --script in a window: save the last frame (PNG)");
    app.add_option("--frame-log", options.frame_log,
                   "window: write frame times (milliseconds) to a file");
    app.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    app.add_option("--size", size, "window size WxH (default 540x960)");
    app.set_version_flag("--version", std::string("bottle-range ") + br::version_text());
    app.fallthrough();
    std::string progress_file;
    bool report_csv = false;
    CLI::App* progress = app.add_subcommand("progress", "export or import the saved progress");
    progress->require_subcommand(1);
    CLI::App* export_cmd =
        progress->add_subcommand("export", "write every saved key to a JSON file");
    export_cmd->add_option("FILE", progress_file, "the JSON file to write")->required();
    CLI::App* import_cmd = progress->add_subcommand(
        "import", "check a JSON file, then replace the saved keys with it");
    import_cmd->add_option("FILE", progress_file, "the JSON file to read")->required();
    CLI::App* report = app.add_subcommand("report", "per level: started, won, lost, share won");
    report->add_flag("--csv", report_csv, "comma-separated values");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Only a run that keeps the player's progress needs the home folder; a script run without
    // --data-dir has a temporary store of its own.
    const bool players_folder =
        options.data_dir.empty() &&
        (*export_cmd || *import_cmd || *report || (!options.headless && options.script.empty()));
    if (players_folder && br::default_data_dir().empty()) {
        std::fprintf(stderr, "%s\n", br::kNoDataDirMessage);
        return 1;
    }
    if (*export_cmd)
        return br::export_progress(options.data_dir, progress_file, std::cout, std::cerr);
    if (*import_cmd)
        return br::import_progress(options.data_dir, progress_file, std::cout, std::cerr);
    if (*report) return br::print_level_report(options.data_dir, report_csv, std::cout, std::cerr);
    if (!size.empty() && !parse_size(size, options.width, options.height)) {
        std::fprintf(stderr, "--size wants WxH, each 64..16384, for example 540x960 (not %s)\n",
                     size.c_str());
        return 2;
    }
    if (!options.scene.empty() && !br::scene_exists(options.scene)) {
        std::fprintf(stderr, "--scene wants a scene's build index or name (no scene %s)\n",
                     options.scene.c_str());
        return 2;
    }
    // Bad level content stops the game here, with a message naming the file, the level and the
    // field.
    try {
        options.content = br::load_catalogue();
    } catch (const br::ContentError& e) {
        std::fprintf(stderr, "bad content: %s\n", e.what());
        return 3;
    }
    // From here a run saves and cleans up when it is asked to stop.
    br::catch_stop_signals();
    return options.headless ? br::run_headless(options) : br::run_window(options);
}

int main(int argc, char** argv) {
    std::set_new_handler(nullptr);
    br::process_start();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The store keeps its last commit (the host commits nothing on the way out).
        std::fputs("out of memory\n", stderr);
        return br::physics::kOutOfMemoryExit;
    }
}
