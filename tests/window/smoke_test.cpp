// Opens the real game window under a virtual display, plays level 1 to its first broken bottle and
// checks the saved screenshot: not blank, and the HUD counters drawn where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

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

// Bright (text) pixels inside a rectangle given in the 1080x1920 reference frame.
int bright_pixels(const Image& img, int x0, int y0, int x1, int y1) {
    const float sx = static_cast<float>(img.w) / 1080.0f, sy = static_cast<float>(img.h) / 1920.0f;
    int n = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
        for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
            const unsigned char* p = img.at(x, y);
            if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++n;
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

}  // namespace
