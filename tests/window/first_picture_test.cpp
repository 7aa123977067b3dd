// On an X11 display the game window shows its splash, drawn on the CPU, before the GL context
// exists, and GL frames follow; where SDL opens no X11 window the first frame is GL's own. (That
// the two pictures match is checked in tests/render/first_picture_test.cpp.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The frame log's "key value" lines (the last of each key) and how many frame_ms lines it has.
std::map<std::string, double> read_log(const fs::path& path, int& frames) {
    std::map<std::string, double> values;
    std::ifstream in(path);
    std::string key;
    double value = 0;
    frames = 0;
    while (in >> key) {
        if (key == "warmed_up") continue;
        in >> value;
        values[key] = value;
        if (key == "frame_ms") ++frames;
    }
    return values;
}

TEST(WindowStart, TheSplashIsShownBeforeGlOnX11AndByGlElsewhere) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir = fs::temp_directory_path() / ("br-start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "frames.brs").string();
    std::ofstream(script) << "frames 3\n";
    struct Case {
        const char* name;
        const char* env;  // before the program, inside the virtual display
        bool picture_first;
    };
    const Case cases[] = {{"x11", "", true},
                          {"offscreen", "env SDL_VIDEODRIVER=offscreen", false},
                          {"no display", "env -u DISPLAY SDL_VIDEODRIVER=offscreen", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path log = dir / (std::string(c.name) + ".log");
        // No session bus: without one, SDL's video start-up has the bus library fork a launcher
        // while the game's start-up thread runs, and under the address sanitizer that child can
        // hang on a lock the thread held at the fork.
        const std::string cmd =
            "xvfb-run -a -s '-screen 0 1080x1920x24' env "
            "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent " +
            std::string(c.env) + " '" + BR_GAME_BINARY + "' --size 540x960 --script '" + script +
            "' --frame-log '" + log.string() + "' 2>>'" + (dir / "err.txt").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "err.txt");
        int frames = 0;
        const auto v = read_log(log, frames);
        ASSERT_TRUE(v.count("first_frame_ms") && v.count("first_gl_frame_ms")) << log;
        EXPECT_EQ(frames, 3) << "GL frames go on after the first";
        if (c.picture_first) {
            EXPECT_LT(v.at("first_frame_ms"), v.at("first_gl_frame_ms"))
                << "the splash picture was not on screen before GL's first frame";
        } else {
            EXPECT_EQ(v.at("first_frame_ms"), v.at("first_gl_frame_ms"));
        }
    }
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
