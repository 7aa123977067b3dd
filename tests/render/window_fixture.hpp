// A hidden window shared by the drawing tests (offscreen video driver), and pixel helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/gl/window.hpp"

namespace br::render::test {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    glm::ivec4 at(int x, int y) const;
    // Pixel at a reference-frame point (the UI's 1080x1920 coordinates).
    glm::ivec4 at_ref(glm::vec2 ref) const;
    float ref_scale() const { return static_cast<float>(width) / 1080.0f; }
};

// Opens the window once for the whole suite; tests skip when no display or GL is available.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws a frame, saves it as `name`.png in the test temp folder (unless name is ""), returns
    // its pixels. BR_RENDER_SHOTS names another folder for the pictures.
    Image render(const Frame& frame, const std::string& name);
    static std::string shot_path(const std::string& name);

    static std::unique_ptr<Window> window_;
    static std::string error_;
};

// A hidden 270x480 window of its own, for a test whose drawing must not touch the shared window
// (on the offscreen driver, or the X display when that is missing); null with `error` set.
std::unique_ptr<Window> open_hidden_window(std::string& error);

// A second hidden 270x480 window with an OpenGL ES context, as phones and browsers draw with; null
// (with `error` set) where there is none or the context is desktop GL.
std::unique_ptr<Window> open_gles_window(std::string& error);

// How many distinct colours, counting each channel in steps of 16.
int distinct_colors(const Image& img);
// Pixels inside a reference-frame rectangle that differ from `other` by more than `threshold`.
int changed_pixels(const Image& a, const Image& b, glm::vec2 ref_center, glm::vec2 ref_size,
                   int threshold = 40);

}  // namespace br::render::test
