// The UI as a list of shape quads (rounded boxes, stars, triangles, glyphs), drawn in order.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/font.hpp"

namespace br::render {

enum class ShapeKind : int { Box = 0, Star = 1, Glyph = 2, Triangle = 3, Backdrop = 4 };
constexpr int kShapeKinds = 5;
// What a frame without the 3D view is cleared to before its UI is drawn.
inline const glm::vec3 kFlatBackground(0.95f, 0.6f, 0.3f);

enum class Gradient : int { Vertical = 0, Radial = 1, Horizontal = 2 };

struct Shape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec2 center{0.0f}, size{0.0f};  // reference pixels
    float rotation_deg = 0;
    float radius = 0;                    // corner radius (Box)
    float border = 0;                    // inner border width (outline width for glyphs)
    float soft = 0;                      // extra edge blur, for shadows and glows
    glm::vec4 fill0{1.0f}, fill1{1.0f};  // gradient ends: top/bottom, centre/edge, left/right
    glm::vec4 line{0.0f};                // border colour
    Gradient gradient = Gradient::Vertical;
    float param = 0;                 // Star: inner radius ratio; Glyph: distance scale
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // Glyph: atlas rectangle; Backdrop: sun (uv0, local px)
};

struct UiVertex {
    glm::vec2 pos, local, half;
    glm::vec4 shape, fill0, fill1, line, extra;
};

struct TextStyle {
    glm::vec4 color{1.0f};
    glm::vec4 color_bottom{-1.0f};  // a vertical gradient down each glyph when set (alpha >= 0)
    glm::vec4 outline{0.0f, 0.0f, 0.0f, 0.0f};
    float outline_px = 0;
    glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadow_offset{0.0f, 3.0f};
};

class UiBatch {
public:
    explicit UiBatch(FontAtlas* font) : font_(font) {}

    void add(const Shape& s);
    // Text in a box centred on `center` (see layout_text); returns the laid-out size.
    glm::vec2 text(const std::string& text, glm::vec2 center, glm::vec2 box, float font_px,
                   int align, const TextStyle& style);
    // Multiplies the colours of everything added from now on (sprite tints, disabled looks).
    void set_tint(const glm::vec4& tint) { tint_ = tint; }
    const glm::vec4& tint() const { return tint_; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    size_t shape_count() const { return vertices_.size() / 4; }
    ShapeKind kind_of(size_t shape) const {
        return static_cast<ShapeKind>(static_cast<int>(vertices_[shape * 4].shape.x + 0.5f));
    }
    void clear();
    FontAtlas* font() const { return font_; }

private:
    FontAtlas* font_;
    glm::vec4 tint_{1.0f};
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// A readable text style for a colour: light text gets a dark outline and a soft drop shadow.
TextStyle readable_text(const glm::vec4& color, float font_px);

}  // namespace br::render
