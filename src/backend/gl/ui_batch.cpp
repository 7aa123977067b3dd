// Shape quads and text runs for the UI batch.
#include "backend/gl/ui_batch.hpp"

#include <cmath>

#include "backend/gl/text_layout.hpp"

namespace br::render {

// Turns shapes into four vertices and six indices each, appended to two arrays in drawing order;
// text is laid out first and then added glyph by glyph the same way. The accessors that count
// shapes or read a kind back rely on those four vertices per shape. The tint is multiplied in as a
// shape is added, so it has to be set beforehand, and clearing empties the arrays but keeps the
// tint.
void UiBatch::clear() {
    vertices_.clear();
    indices_.clear();
}

void UiBatch::add(const Shape& s) {
    const bool glyph = s.kind == ShapeKind::Glyph;
    const glm::vec2 half = s.size * 0.5f;
    // Room for the anti-aliased edge and any blur around the shape itself.
    const float pad = glyph ? 0.0f : s.soft + 2.0f;
    // A 100 x 40 shape with soft 4 has half size 50 x 20 and a quad reaching 56 x 26 from the
    // centre; the vertices carry both, as `half` and `local`.
    const glm::vec2 outer = half + pad;
    const float a = glm::radians(s.rotation_deg);
    const float c = std::cos(a), sn = std::sin(a);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const glm::vec4 shape(static_cast<float>(s.kind), s.radius, s.border, s.soft);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const glm::vec2& k : corners) {
        UiVertex v;
        // `local` stays unrotated while `pos` is turned, so the shape's own axes survive the
        // rotation.
        v.local = k * outer;
        v.pos =
            s.center + glm::vec2(v.local.x * c - v.local.y * sn, v.local.x * sn + v.local.y * c);
        v.half = half;
        v.shape = shape;
        v.fill0 = s.fill0 * tint_;
        v.fill1 = s.fill1 * tint_;
        v.line = s.line * tint_;
        // Maps corner signs -1..1 to 0..1, so the top-left corner gets uv0 and the bottom-right
        // uv1. A backdrop repeats uv0 at all four corners, which keeps it constant across the
        // quad.
        const glm::vec2 t = (k + 1.0f) * 0.5f;
        const glm::vec2 uv = s.kind == ShapeKind::Backdrop ? s.uv0 : glm::mix(s.uv0, s.uv1, t);
        v.extra = glm::vec4(uv, static_cast<float>(s.gradient), s.param);
        vertices_.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to corner 2; the second shape in a batch gets
    // 4, 5, 6, 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

glm::vec2 UiBatch::text(const std::string& text, glm::vec2 center, glm::vec2 box, float font_px,
                        int align, const TextStyle& style) {
    if (!font_ || !font_->ready() || text.empty()) return glm::vec2(0.0f);
    const TextLayout layout = layout_text(*font_, text, font_px, box, align);
    const float distance = FontAtlas::distance_scale() * layout.scale;
    // Keep the outline inside the distance field's reach.
    const float outline = std::min(style.outline_px, FontAtlas::kPadding * layout.scale * 0.8f);
    const auto emit = [&](glm::vec2 offset, const glm::vec4& color, const glm::vec4& bottom,
                          float grow, float soft) {
        for (const PlacedGlyph& g : layout.glyphs) {
            Shape s;
            s.kind = ShapeKind::Glyph;
            // Layout gives top-left corners relative to the box centre, while a shape is placed by
            // its own centre, hence the half size.
            s.center = center + offset + g.top_left + g.size * 0.5f;
            s.size = g.size;
            s.fill0 = color;
            s.fill1 = bottom;
            s.line = style.outline;
            s.border = grow;
            s.soft = soft;
            s.param = distance;
            s.uv0 = g.glyph->uv0;
            s.uv1 = g.glyph->uv1;
            add(s);
        }
    };
    // The shadow of the whole string goes in before any of its letters, so no shadow falls over a
    // neighbouring letter. It is grown by the outline width to match the outlined text.
    if (style.shadow.w > 0) {
        emit(style.shadow_offset, style.shadow, style.shadow, outline, font_px * 0.04f);
    }
    // A negative alpha, the default, means no gradient; an alpha of 0 counts as set and fades the
    // glyph out downwards.
    const glm::vec4 bottom = style.color_bottom.w >= 0 ? style.color_bottom : style.color;
    emit(glm::vec2(0.0f), style.color, bottom, style.outline.w > 0 ? outline : 0.0f, 0.0f);
    return layout.extent;
}

TextStyle readable_text(const glm::vec4& color, float font_px) {
    TextStyle style;
    style.color = color;
    const float luminance = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    // White scores 1 and pure green 0.59, so both get the outline; pure red at 0.3 stays plain.
    // Alpha is left out of the score but scales outline and shadow, so they fade with the text.
    if (luminance > 0.45f) {
        style.outline = glm::vec4(glm::vec3(color) * 0.18f, color.w * 0.9f);
        style.outline_px = std::max(2.0f, font_px * 0.07f);
        style.shadow = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f * color.w);
        style.shadow_offset = glm::vec2(0.0f, std::max(2.0f, font_px * 0.07f));
    }
    return style;
}

}  // namespace br::render
