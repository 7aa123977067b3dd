// The pass that puts the UI layer over the 3D view, read tile by tile, shows the very bytes the
// same pass over the whole window shows: with UI in a corner, across tile edges, none, all over
// the window, and the range's HUD; stretching a scaled view and over a view at full scale.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/demo_frame.hpp"
#include "backend/gl/gl.hpp"
#include "backend/gl/scaled_target.hpp"
#include "backend/gl/ui_compose.hpp"
#include "backend/gl/ui_layer.hpp"
#include "backend/gl/window.hpp"

namespace br::render::test {
namespace {

constexpr glm::ivec2 kWindow{540, 960};  // 540 is no multiple of the tile: the last column is cut

Shape box(glm::vec2 center, glm::vec2 size, glm::vec4 color, float soft = 0.0f) {
    Shape s;
    s.center = center;
    s.size = size;
    s.radius = 12.0f;
    s.soft = soft;
    s.fill0 = color;
    s.fill1 = color * glm::vec4(0.5f, 0.8f, 1.0f, 1.0f);
    return s;
}

// Window pixels (rows from the top) the UI of a case must change, so a tile read without the
// layer there shows.
struct Case {
    std::string what;
    bool hud;                   // the range's HUD (texts included) instead of `shapes`
    std::vector<Shape> shapes;  // reference pixels, twice window pixels
    std::vector<glm::ivec2> shown;
};

std::vector<Case> cases() {
    const glm::vec4 half_red(0.5f, 0.1f, 0.05f, 0.5f), gold(1.0f, 0.8f, 0.2f, 1.0f);
    return {
        {"no UI", false, {}, {}},
        {"a corner", false, {box({50, 50}, {80, 80}, gold)}, {{25, 25}}},
        // Centred on the corner where four tiles meet (window pixel 128,128), soft-edged and half
        // transparent, so each of the four tiles holds a few pixels of it.
        {"across tile edges",
         false,
         {box({256, 256}, {40, 40}, half_red, 4.0f)},
         {{126, 126}, {129, 126}, {126, 129}, {129, 129}}},
        {"the cut right column", false, {box({1070, 1200}, {20, 40}, gold)}, {{535, 600}}},
        {"the whole window",
         false,
         {box({540, 960}, {1080, 1920}, glm::vec4(0.2f, 0.3f, 0.4f, 0.4f))},
         {{5, 5}, {270, 480}, {535, 955}}},
        {"the range's HUD", true, {}, {}},
    };
}

// A view with a different colour in every pixel, so a stretch that reads it one bit differently
// shows.
void fill_view(const ScaledTarget& view) {
    const glm::ivec2 size = view.size();
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    unsigned seed = 12345u;
    for (std::uint8_t& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(seed >> 16);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    glBindTexture(GL_TEXTURE_2D, view.texture());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The window's back buffer, rows from the top.
struct Pixels {
    std::vector<std::uint8_t> rgba;
    glm::ivec4 at(glm::ivec2 p) const {
        const std::uint8_t* c =
            &rgba[(static_cast<size_t>(kWindow.y - 1 - p.y) * kWindow.x + p.x) * 4];
        return {c[0], c[1], c[2], c[3]};
    }
};

Pixels read_window() {
    Pixels p;
    p.rgba.resize(static_cast<size_t>(kWindow.x) * kWindow.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, kWindow.x, kWindow.y, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

size_t differing(const Pixels& a, const Pixels& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
    return n;
}

class UiComposite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = kWindow.x;
        options.height = kWindow.y;
        options.hidden = true;
        options.log = [](const std::string&) {};
        std::string error;
        window_ = Window::open(options, error);
        if (!window_ && std::getenv("DISPLAY")) {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            window_ = Window::open(options, error);
        }
        if (!window_) GTEST_SKIP() << "no display or OpenGL here (" << error << ")";
        if (window_->size() != kWindow) GTEST_SKIP() << "the window was given another size";
        ASSERT_TRUE(ui_.init(window_->gles(), error)) << error;
        font_.load({}, [](const std::string&) {});
    }

    void batch_for(const Case& c, UiBatch& batch) {
        if (c.hud) {
            compose_frame_ui(batch, demo_range_frame(), mapping_);
        } else {
            for (const Shape& s : c.shapes) batch.add(s);
        }
    }

    // The pass over `under` (a view to stretch, or 0 for the frame as it is) with a fresh layer
    // holding `batch`, read in tiles of `tile` pixels (0: the whole window at once).
    Pixels composite(const UiBatch& batch, int tile, const ScaledTarget* under) {
        UiLayer layer;
        layer.set_gles(window_->gles());
        EXPECT_TRUE(layer.resize(kWindow));
        layer.set_tile(tile);
        layer.update(ui_, batch, font_, mapping_);
        if (under) {
            layer.draw_with_scene(0, under->texture());
        } else {
            // A frame already drawn at full scale: the view stretched in by a plain blit.
            view_.stretch_onto(0, kWindow);
            layer.draw_over(0);
        }
        return read_window();
    }

    // Members in this order: the GL objects go before the window's context does.
    std::unique_ptr<Window> window_;
    UiRenderer ui_;
    FontAtlas font_;
    ScaledTarget view_;
    const RefMapping mapping_ = RefMapping::fit(glm::vec2(kWindow));
};

TEST_F(UiComposite, TilesShowTheSameBytesAsTheWholeWindowPass) {
    // 0.7 of the window: the stretch filters between texels everywhere.
    ASSERT_TRUE(view_.resize({378, 672}));
    fill_view(view_);
    const UiBatch empty(&font_);
    const Pixels bare_scaled = composite(empty, 0, &view_);
    const Pixels bare_full = composite(empty, 0, nullptr);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        UiBatch batch(&font_);
        batch_for(c, batch);
        const ScaledTarget* scaled = &view_;
        for (const ScaledTarget* under : {scaled, static_cast<const ScaledTarget*>(nullptr)}) {
            SCOPED_TRACE(under ? "stretching the scaled view" : "over the view at full scale");
            const Pixels whole = composite(batch, 0, under);
            const Pixels tiled = composite(batch, kCompositeTile, under);
            EXPECT_EQ(differing(whole, tiled), 0u);
            const Pixels& bare = under ? bare_scaled : bare_full;
            if (!batch.vertices().empty()) {
                EXPECT_GT(differing(whole, bare), 0u);
            }
            for (const glm::ivec2 p : c.shown)
                EXPECT_NE(whole.at(p), bare.at(p)) << "no UI at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
}  // namespace br::render::test
