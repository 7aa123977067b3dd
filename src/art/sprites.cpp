// Sprite dispatch and the painter's basic shapes.
#include "art/sprites.hpp"

#include <algorithm>

namespace br::render {

// Resolves a sprite name to a group of drawings and builds the shapes those groups share.
// draw_sprite tries the groups in a fixed order, each with a painter of fitting proportions, and
// stops at the first that returns true. box and disc only fill in a Shape, which the caller may
// change before adding it, while drop_shadow and glossy_tile add to the batch at once, so a shadow
// has to come before its shape.
glm::vec4 rgb(float r, float g, float b, float a) {
    return {r, g, b, a};
}

// Width and height scale with their own axes, the radius with the shorter side: on a 200x100
// painter, w = h = 0.5 gives 100x50 and radius 0.1 gives 10.
Shape Painter::box(float x, float y, float w, float h, float radius, glm::vec4 top,
                   glm::vec4 bottom) const {
    Shape s;
    s.center = at(x, y);
    s.size = glm::vec2(w, h) * s_;
    s.radius = len(radius);
    s.fill0 = top;
    s.fill1 = bottom;
    return s;
}

Shape Painter::disc(float x, float y, float d, glm::vec4 inner, glm::vec4 outer) const {
    Shape s;
    s.center = at(x, y);
    s.size = glm::vec2(len(d));
    s.radius = len(d) * 0.5f;
    s.fill0 = inner;
    s.fill1 = outer;
    return s;
}

// Works on its own copy, so the caller's shape keeps its fill, border and place.
void Painter::drop_shadow(Shape s, float offset, float blur, float alpha) {
    s.center.y += len(offset);
    s.soft = len(blur);
    s.border = 0;
    s.fill0 = s.fill1 = glm::vec4(0.1f, 0.05f, 0.0f, alpha);
    s.gradient = Gradient::Vertical;
    batch_.add(s);
}

void glossy_tile(Painter& p, glm::vec2 c, glm::vec2 size, float radius, const glm::vec4& light,
                 const glm::vec4& base, const glm::vec4& dark, bool pressed) {
    // For height 1 the lip is 0.07 and both boxes are 0.93 tall, offset 0.035 down and up.
    // Pressing lowers the face by 0.056, so 0.014 of the dark box still shows below.
    const float lip = 0.07f * size.y;
    const float shift = pressed ? lip * 0.8f : 0.0f;
    Shape under = p.box(c.x, c.y + lip * 0.5f, size.x, size.y - lip, radius, dark, dark);
    p.drop_shadow(under, 0.02f, 0.03f, pressed ? 0.15f : 0.3f);
    p.add(under);
    Shape face = p.box(c.x, c.y - lip * 0.5f + shift, size.x, size.y - lip, radius, light, base);
    face.border = p.len(0.018f);
    face.line = glm::vec4(glm::vec3(dark) * 0.9f, dark.w);
    p.add(face);
    const float fh = size.y - lip;
    Shape shine = p.box(c.x, c.y - lip * 0.5f + shift - fh * 0.24f, size.x * 0.88f, fh * 0.4f,
                        radius * 0.75f, glm::vec4(1, 1, 1, 0.5f), glm::vec4(1, 1, 1, 0.08f));
    p.add(shine);
}

bool draw_sprite(UiBatch& batch, const std::string& name, glm::vec2 center, glm::vec2 size,
                 float corner) {
    if (name.empty()) return false;
    Painter stretched(batch, center, size);
    if (draw_tile_sprite(stretched, name, corner)) return true;
    if (draw_art_sprite(stretched, name)) return true;
    const float side = std::min(size.x, size.y);
    Painter square(batch, center, glm::vec2(side));
    if (draw_icon_sprite(square, name)) return true;
    // Largest 2:1 box that fits: 300x100 gives 200x100, and 100x100 gives 100x50.
    const float gun_w = std::min(size.x, size.y * 2.0f);
    Painter wide(batch, center, glm::vec2(gun_w, gun_w * 0.5f));
    return draw_gun_sprite(wide, name);
}

}  // namespace br::render
