// Opens the real game window under a virtual display, plays level 1 to its first broken bottle and
// checks the saved screenshot: not blank, and the HUD counters drawn where the layout puts them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[static_cast<std::size_t>((y * w + x) * 3)];
    }
};

Image load_png(const fs::path& path) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 3);
    if (!data) return img;
    img.rgb.assign(data, data + static_cast<std::size_t>(img.w * img.h * 3));
    stbi_image_free(data);
    return img;
}

// Bright (text) pixels inside a rectangle given in the 1080x1920 reference frame; cream text
// counts with a lower `min_blue`.
int bright_pixels(const Image& img, int x0, int y0, int x1, int y1, int min_blue = 220) {
    const float sx = static_cast<float>(img.w) / 1080.0f, sy = static_cast<float>(img.h) / 1920.0f;
    int n = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
        for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
            const unsigned char* p = img.at(x, y);
            if (p[0] > 220 && p[1] > 220 && p[2] > min_blue) ++n;
        }
    return n;
}

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowSmoke, LevelOneToItsFirstBrokenBottle) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir = fs::temp_directory_path() / ("br-smoke-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "level1.png";
    const std::string script = std::string(BR_SOURCE_DIR) + "/tests/window/level1_first_bottle.brs";
    const std::string cmd = "xvfb-run -a -s '-screen 0 1080x1920x24' " +
                            std::string(BR_GAME_BINARY) + " --size 540x960 --script " + script +
                            " --screenshot " + shot.string() + " 2>" + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "err.txt");
    const Image img = load_png(shot);
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);
    std::set<int> colours;
    for (int i = 0; i < img.w * img.h; i += 7) {
        const unsigned char* p = &img.rgb[static_cast<std::size_t>(i * 3)];
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    EXPECT_GT(colours.size(), 300u) << "the frame looks blank";
    // The top bar under the banner's slot: broken bottles on the left, bullets on the right, white
    // digits on a dark panel.
    EXPECT_GT(bright_pixels(img, 90, 250, 300, 330), 60) << "no broken-bottle counter";
    EXPECT_GT(bright_pixels(img, 700, 250, 980, 330), 60) << "no bullets counter";
    EXPECT_LT(bright_pixels(img, 400, 1200, 700, 1300), 2000)
        << "the lower screen should show the scene";
    fs::remove_all(dir);
}

// Runs the window under a virtual display with a script; `prefix` goes before the program.
int run_window(const fs::path& dir, const std::string& prefix, const std::string& args) {
    const std::string cmd = "xvfb-run -a -s '-screen 0 1080x1920x24' " + prefix + " '" +
                            std::string(BR_GAME_BINARY) + "' --size 540x960 " + args + " 2>>'" +
                            (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reddish pixels of the "not saved" strip along the bottom edge.
int notice_pixels(const Image& img) {
    int n = 0;
    for (int y = img.h - 30; y < img.h - 4; ++y)
        for (int x = img.w / 2 - 100; x < img.w / 2 + 100; ++x) {
            const unsigned char* p = img.at(x, y);
            n += p[0] > 90 && p[0] > 2 * p[1] && p[0] > 2 * p[2] ? 1 : 0;
        }
    return n;
}

// The player sees, in the window, that progress is not kept: a refused second game says so on
// screen, and a run that cannot save shows a strip that a run that saves does not.
TEST(WindowSmoke, SaveProblemsAreShownOnScreen) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir = fs::temp_directory_path() / ("br-save-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    const std::string menu = (dir / "menu.brs").string();
    std::system(("printf 'load 1\\nframes 3\\n' >'" + menu + "'").c_str());
    const std::string data = (dir / "data").string();
    std::error_code ignored;

    // A second window while a headless game holds the folder (it runs until its input closes).
    std::FILE* holder = ::popen(("exec '" + std::string(BR_GAME_BINARY) +
                                 "' --headless --data-dir '" + data + "' 2>/dev/null")
                                    .c_str(),
                                "w");
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < 500 && fs::file_size(data + "/prefs.lock", ignored) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string refused = (dir / "refused.png").string();
    EXPECT_EQ(run_window(dir, "",
                         "--data-dir '" + data + "' --script '" + menu + "' --screenshot '" +
                             refused + "'"),
              1);
    EXPECT_EQ(::pclose(holder), 0);
    const Image refusal = load_png(refused);
    ASSERT_EQ(refusal.w, 540) << "see " << (dir / "err.txt");
    EXPECT_GT(bright_pixels(refusal, 100, 760, 980, 1160), 2000) << "no message on screen";

    const std::string saved = (dir / "saved.png").string(), lost = (dir / "lost.png").string();
    EXPECT_EQ(run_window(dir, "",
                         "--data-dir '" + (dir / "fresh").string() + "' --script '" + menu +
                             "' --screenshot '" + saved + "'"),
              0);
    fs::create_directories(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string bits =
        ::geteuid() == 0
            ? "setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search,-fowner"
            : "";
    EXPECT_EQ(run_window(dir, bits,
                         "--data-dir '" + (dir / "ro").string() + "' --script '" + menu +
                             "' --screenshot '" + lost + "'"),
              4);
    EXPECT_LT(notice_pixels(load_png(saved)), 200);
    EXPECT_GT(notice_pixels(load_png(lost)), 1500);
    fs::permissions(dir / "ro", fs::perms::owner_all);
    fs::remove_all(dir);
}

// The window draws each frame ahead and shows it after the next engine step, so a script's last
// frame must still be shown and its screenshot must be the script's end state, not the frame
// drawn before it: after the daily window's close button (the script's last line, no frame
// after it), the window is gone from the shot, and every drawn frame (one a script frame, one
// more for the end) reached the screen.
TEST(WindowSmoke, ScriptsEndOnTheirLastFrameShownAndCaptured) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir = fs::temp_directory_path() / ("br-last-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        const char* last_line;
        bool daily_shown;
    };
    const Case cases[] = {
        {"open", "", true},
        {"closed", "press DailyRewardsInterface.buttonCloseWindow\n", false},
    };
    constexpr int kScriptFrames = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir / (std::string(c.name) + ".brs");
        std::ofstream(script) << "pref set int Privacy 1\nload 1\nframes " << kScriptFrames << "\n"
                              << c.last_line;
        const fs::path shot = dir / (std::string(c.name) + ".png");
        const fs::path log = dir / (std::string(c.name) + ".log");
        ASSERT_EQ(run_window(dir, "",
                             "--script '" + script.string() + "' --screenshot '" + shot.string() +
                                 "' --frame-log '" + log.string() + "'"),
                  0)
            << "see " << (dir / "err.txt");
        std::ifstream in(log);
        int shown = 0;
        for (std::string line; std::getline(in, line);)
            shown += line.rfind("frame_ms", 0) == 0 || line.rfind("first_gl_frame_ms", 0) == 0;
        EXPECT_EQ(shown, kScriptFrames + 1) << "a drawn frame was never shown";
        // The window's second row of days has cream labels where the menu behind it has none.
        const int labels = bright_pixels(load_png(shot), 200, 860, 880, 900, 200);
        if (c.daily_shown) {
            EXPECT_GT(labels, 150) << "no daily window in the shot";
        } else {
            EXPECT_LT(labels, 20) << "the shot is older than the script's end";
        }
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// The splash's frames compile every shader variant the game draws with: from the end of the
// warm-up on, no frame of level 1 (a bottle shot, glass breaking) or level 12 (bottles thrown)
// draws with GL state not met before, where the driver would compile in play.
TEST(WindowSmoke, PlayAfterTheSplashMeetsNoNewDrawState) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps installs it)";
    const fs::path dir = fs::temp_directory_path() / ("br-warm-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "frames.log";
    const std::string script = std::string(BR_SOURCE_DIR) + "/tests/window/splash_then_play.brs";
    ASSERT_EQ(run_window(dir, "", "--script '" + script + "' --frame-log '" + log.string() + "'"),
              0)
        << "see " << (dir / "err.txt");
    std::ifstream in(log);
    std::string line;
    int frames = 0, warmed_at = -1, cold = 0;
    while (std::getline(in, line)) {
        if (line.rfind("frame_ms", 0) == 0) ++frames;
        if (line == "warmed_up" && warmed_at < 0) warmed_at = frames;
        if (line.rfind("cold_draws", 0) == 0) cold += std::stoi(line.substr(11));
    }
    EXPECT_GT(frames, 400) << "the script did not run through";
    ASSERT_GE(warmed_at, 0) << "the 3D view was never made ready";
    EXPECT_LT(warmed_at, 200) << "ready only late in the splash";
    EXPECT_EQ(cold, 0) << "frames in play drew with state the warm-up missed; see " << log;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
