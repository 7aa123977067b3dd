// The shared hidden window and pixel helpers for the drawing tests.
#include "window_fixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace br::render::test {

// Opens the hidden windows that the drawing tests use and turns what they draw into pixels that
// can be compared. One window is opened before a suite's first test and shared by all its tests,
// so settings changed on it carry over to the next test. When it cannot be opened the pointer
// stays null and each test skips itself, with the stored error as the reason. The free functions
// open separate windows for tests that need their own, and measure pictures.
std::unique_ptr<Window> WindowTest::window_;
std::string WindowTest::error_;

// Coordinates outside the picture give the nearest edge pixel. The picture must not be empty, and
// rgba must hold four bytes per pixel, row by row: in a 270-wide image, (2, 1) starts at byte (270
// + 2) * 4 = 1088.
glm::ivec4 Image::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The mapped point is cut to whole pixels: in a 540x960 picture, reference point (541, 961) maps
// to (270.5, 480.5) and reads pixel (270, 480).
glm::ivec4 Image::at_ref(glm::vec2 ref) const {
    const RefMapping m = RefMapping::fit(glm::vec2(width, height));
    const glm::vec2 px = m.to_window(ref);
    return at(static_cast<int>(px.x), static_cast<int>(px.y));
}

std::unique_ptr<Window> open_hidden_window(std::string& error) {
    // A driver already chosen in the environment is respected on the first attempt.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.hidden = true;
    options.log = [](const std::string&) {};
    auto window = Window::open(options, error);
    if (!window && std::getenv("DISPLAY")) {
        // The variable belongs to the whole process, so windows opened later start with x11 as
        // well.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window = Window::open(options, error);
    }
    return window;
}

std::unique_ptr<Window> open_gles_window(std::string& error) {
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.hidden = true;
    options.gles = true;
    options.log = [](const std::string&) {};
    auto es = Window::open(options, error);
    // A context that turns out to be desktop GL is dropped, so a caller cannot take its results
    // for OpenGL ES ones.
    if (es && !es->gles()) es.reset();
    return es;
}

void WindowTest::SetUpTestSuite() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.log = [](const std::string&) {};
    window_ = Window::open(options, error_);
    if (!window_ && std::getenv("DISPLAY")) {  // a real or virtual X display may still work
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window_ = Window::open(options, error_);
    }
}

// Closes the window at the end of the suite instead of leaving it to the destruction of static
// objects at exit.
void WindowTest::TearDownTestSuite() {
    window_.reset();
}

// A skip in SetUp keeps the test body from running, so tests may use window_ without checking it.
void WindowTest::SetUp() {
    if (!window_) GTEST_SKIP() << "no display or OpenGL here (" << error_ << "); try xvfb-run";
}

std::string WindowTest::shot_path(const std::string& name) {
    const char* dir = std::getenv("BR_RENDER_SHOTS");
    // One folder per user: a run as root must not leave pictures another user cannot overwrite.
    const std::filesystem::path base = dir ? std::filesystem::path(dir)
                                           : std::filesystem::path(::testing::TempDir()) /
                                                 ("br-render-shots-" + std::to_string(::getuid()));
    std::filesystem::create_directories(base);
    return (base / (name + ".png")).string();
}

Image WindowTest::render(const Frame& frame, const std::string& name) {
    window_->poll();
    window_->draw(frame);
    // The screenshot is taken before present, while the drawn frame is still in the back buffer.
    if (!name.empty()) {
        EXPECT_TRUE(window_->save_screenshot(shot_path(name)));
    }
    window_->present();
    Image img;
    const glm::ivec2 s = window_->size();
    img.width = s.x;
    img.height = s.y;
    img.rgba = window_->read_pixels();
    return img;
}

int distinct_colors(const Image& img) {
    std::set<int> colors;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Keeps the top four bits of each channel and packs them into one number: (255, 128, 16)
        // becomes 15, 8, 1 and so 3969. Alpha is left out.
        colors.insert((img.rgba[i] >> 4) << 8 | (img.rgba[i + 1] >> 4) << 4 |
                      (img.rgba[i + 2] >> 4));
    }
    return static_cast<int>(colors.size());
}

int changed_pixels(const Image& a, const Image& b, glm::vec2 ref_center, glm::vec2 ref_size,
                   int threshold) {
    // The mapping comes from the first picture alone, so both must have the same size.
    const RefMapping m = RefMapping::fit(glm::vec2(a.width, a.height));
    const glm::vec2 lo = m.to_window(ref_center - ref_size * 0.5f);
    const glm::vec2 hi = m.to_window(ref_center + ref_size * 0.5f);
    int count = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            const glm::ivec4 d = glm::abs(a.at(x, y) - b.at(x, y));
            // The three channel differences are added up: 20 + 15 + 5 = 40 does not count at the
            // default threshold, 41 does.
            if (d.x + d.y + d.z > threshold) ++count;
        }
    }
    return count;
}

}  // namespace br::render::test
