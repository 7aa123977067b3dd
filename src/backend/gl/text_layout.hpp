// Lays out a UTF-8 string in a box: word wrap, left/centre/right alignment, vertical centring.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/font.hpp"

namespace br::render {

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    glm::vec2 top_left{0.0f};  // relative to the box centre, pixels
    glm::vec2 size{0.0f};
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float scale = 1.0f;      // pixels per atlas pixel
    glm::vec2 extent{0.0f};  // width of the widest line, height of all lines
    int lines = 0;
};

// `box` is the item size: lines wrap at its width (none when <= 0) and the block is centred on
// its height. A word wider than the box shrinks the whole text to fit. Code points the font lacks
// are skipped; malformed UTF-8 is ignored.
TextLayout layout_text(FontAtlas& font, const std::string& text, float font_px, glm::vec2 box,
                       int align);

}  // namespace br::render
