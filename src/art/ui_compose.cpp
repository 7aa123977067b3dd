// UI items to shapes: panels, images, texts and buttons with their pressed and disabled looks.
#include "backend/gl/ui_compose.hpp"

#include <algorithm>

#include "art/sprites.hpp"

namespace br::render {

namespace {

// Turns a frame's UI items into shapes and text in a UiBatch. compose_frame_ui fixes the stacking:
// the backdrop when there is no 3D scene, items in list order, banners, then the interstitial on
// top. compose_item picks the drawing by kind, and when draw_sprite reports false a glossy tile or
// plain rectangle stands in. The batch's tint is shared state, so code that changes it saves it
// first and puts it back before returning.
Shape plain_rect(glm::vec2 center, glm::vec2 size, float corner, const glm::vec4& color) {
    Shape s;
    s.center = center;
    s.size = size;
    s.radius = corner;
    s.fill0 = s.fill1 = color;
    return s;
}

// Items that cover the whole reference frame (dimmers, backgrounds) stretch over the letterbox.
void stretch_full_screen(glm::vec2& center, glm::vec2& size, const RefMapping& mapping) {
    const glm::vec2 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // All four edges must come within half a unit of the reference frame; an item short on one
    // side keeps its size.
    if (lo.x > 0.5f || lo.y > 0.5f || hi.x < kRefWidth - 0.5f || hi.y < kRefHeight - 0.5f) return;
    // Taking the outer of both bounds lets the item grow but never shrink: a left edge at 0 with
    // the visible area starting at -60 moves to -60.
    const glm::vec2 vis_lo = glm::min(lo, mapping.visible_min());
    const glm::vec2 vis_hi = glm::max(hi, mapping.visible_max());
    center = (vis_lo + vis_hi) * 0.5f;
    size = vis_hi - vis_lo;
}

void compose_button(UiBatch& batch, const UiItem& item) {
    const glm::vec4 keep = batch.tint();
    if (item.disabled) batch.set_tint(keep * glm::vec4(0.62f, 0.62f, 0.62f, 0.8f));
    glm::vec2 center = item.center;
    const bool own_look = item.sprite.empty() || item.sprite == "button";
    if (own_look) {
        // A glossy button in the item's colour ("button" is the house orange).
        const glm::vec4 base =
            item.sprite.empty() ? item.color : item.color * glm::vec4(0.98f, 0.5f, 0.08f, 1.0f);
        Painter p(batch, center, item.size);
        // The floor of 1 keeps the division defined for an item of no size. A corner of 20 on 200
        // by 80 gives 0.25.
        const float r = item.corner / std::max(1.0f, std::min(item.size.x, item.size.y));
        glossy_tile(p, {0, 0}, {1, 1}, r, shade(base, 1.3f) + glm::vec4(0.08f, 0.08f, 0.08f, 0),
                    base, shade(base, 0.6f), item.pressed);
    } else {
        if (item.pressed) {
            center.y += item.size.y * 0.04f;
            batch.set_tint(batch.tint() * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
        }
        // Holds the disabled and pressed tints but not the item's colour, so the label is not
        // coloured by it. The fallback tile has the colour in its fills and would get it twice if
        // the tint still carried it.
        const glm::vec4 inner = batch.tint();
        batch.set_tint(inner * item.color);
        if (!draw_sprite(batch, item.sprite, center, item.size, item.corner)) {
            batch.set_tint(inner);
            Painter p(batch, center, item.size);
            const float r = item.corner / std::max(1.0f, std::min(item.size.x, item.size.y));
            glossy_tile(p, {0, 0}, {1, 1}, r, shade(item.color, 1.3f), item.color,
                        shade(item.color, 0.6f), false);
        }
        batch.set_tint(inner);
    }
    if (!item.text.empty()) {
        // A tile's label rests 3.5% of the height above the centre and drops to it when pressed; a
        // sprite's label has already moved with center.
        const float lift = own_look ? item.size.y * (item.pressed ? 0.0f : -0.035f) : 0.0f;
        batch.text(item.text, center + glm::vec2(0.0f, lift), item.size * 0.9f, item.font_px,
                   item.align, readable_text(glm::vec4(1.0f), item.font_px));
    }
    batch.set_tint(keep);
}

}  // namespace

void compose_item(UiBatch& batch, const UiItem& item, const RefMapping& mapping) {
    switch (item.kind) {
        case UiKind::Text:
            batch.text(item.text, item.center, item.size, item.font_px, item.align,
                       readable_text(item.color, item.font_px));
            return;
        case UiKind::Button:
            compose_button(batch, item);
            return;
        case UiKind::Panel:
        case UiKind::Image: {
            glm::vec2 center = item.center, size = item.size;
            stretch_full_screen(center, size, mapping);
            const glm::vec4 keep = batch.tint();
            batch.set_tint(keep * item.color);
            const bool drawn = draw_sprite(batch, item.sprite, center, size, item.corner);
            batch.set_tint(keep);
            if (!drawn) batch.add(plain_rect(center, size, item.corner, item.color));
            if (!item.text.empty()) {
                batch.text(item.text, item.center, item.size * 0.9f, item.font_px, item.align,
                           readable_text(glm::vec4(1.0f), item.font_px));
            }
            return;
        }
    }
}

void compose_frame_ui(UiBatch& batch, const Frame& frame, const RefMapping& mapping) {
    if (!frame.show_3d) compose_backdrop(batch, mapping);
    for (const UiItem& item : frame.ui) compose_item(batch, item, mapping);
    for (const std::string& banner : frame.banners) compose_banner(batch, banner);
    if (frame.interstitial) compose_interstitial(batch, mapping);
}

// The scratch batch is thrown away; what stays is the glyphs its text calls left in font. Going
// through compose_frame_ui asks for the same texts and sizes as drawing this frame at this
// drawable size.
void rasterise_glyphs(FontAtlas& font, const Frame& frame, glm::ivec2 drawable) {
    UiBatch scratch(&font);
    compose_frame_ui(scratch, frame, RefMapping::fit(glm::vec2(drawable)));
}

}  // namespace br::render
