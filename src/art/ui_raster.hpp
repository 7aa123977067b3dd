// A frame's UI drawn on the CPU into window pixels the way the GL renderer draws it: the flat
// background, then every shape in order with the UI shader's maths (derivatives taken over 2x2
// pixel blocks as the software rasteriser does), blended into 8-bit channels. It lets a window
// show the start-up splash before any GL context exists.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/font.hpp"
#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {

// Where each 8-bit channel sits in a 32-bit pixel (the default is RGBA bytes in memory on a
// little-endian machine; a display's own order for pictures sent to it).
struct PixelLayout {
    int red = 0, green = 8, blue = 16;
};

// The texels of a glyph atlas (FontAtlas::kAtlasSize square, one byte each) holding the bitmaps
// the font has rasterised and not yet handed to a renderer.
std::vector<std::uint8_t> pending_atlas_texels(const FontAtlas& font);

class UiRaster {
public:
    // `batch` as composed for `size` window pixels (RefMapping::fit(size)); `atlas` from
    // pending_atlas_texels, or empty when no text is drawn. Both must outlive the raster.
    UiRaster(const UiBatch& batch, glm::ivec2 size, const std::vector<std::uint8_t>& atlas,
             PixelLayout layout = {});
    // Draws rows [y0, y1) into `pixels` (the whole picture, width x height, top row first). Row
    // ranges that start on even rows may be drawn at the same time on different threads.
    void draw_rows(int y0, int y1, std::uint32_t* pixels) const;
    glm::ivec2 size() const { return size_; }

    // One shape's quad in window pixels: corner 0 and the sides towards corners 1 and 3, and how
    // its parameters along those sides and its varyings change per pixel across and down.
    struct Quad {
        const UiVertex* v = nullptr;
        ShapeKind kind = ShapeKind::Box;
        glm::vec2 origin{0.0f}, du{0.0f}, dv{0.0f};
        float u_x = 0, u_y = 0, w_x = 0, w_y = 0;
        glm::vec2 local_x{0.0f}, local_y{0.0f}, uv_x{0.0f}, uv_y{0.0f};
        glm::ivec4 bounds{0};  // x0, y0, x1, y1 (exclusive) on the picture
        // Where it paints every pixel opaque whatever was there (empty for most shapes), and those
        // places of later shapes that overlap it: its fragments there would not show.
        glm::ivec4 solid{0};
        std::vector<glm::ivec4> hidden;
    };

private:
    template <ShapeKind K>
    void draw_quad(const Quad& q, int y0, int y1, std::uint32_t* pixels) const;
    template <ShapeKind K>
    void draw_block(const Quad& q, int x, int y, int ye, std::uint32_t* pixels) const;
    void draw_backdrop(const Quad& q, int y0, int y1, std::uint32_t* pixels) const;
    template <ShapeKind K>
    float distance(const UiVertex& v, glm::vec2 local, glm::vec2 uv) const;
    float texel(glm::vec2 uv) const;
    void blend(std::uint32_t& dst, glm::vec4 color) const;

    glm::ivec2 size_;
    const std::vector<std::uint8_t>& atlas_;
    PixelLayout layout_;
    std::vector<Quad> quads_;
};

}  // namespace br::render
