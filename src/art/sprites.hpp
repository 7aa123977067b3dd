// Procedural UI sprites (stars, locks, coins, glossy tiles, icons, avatars, title art), drawn as
// shapes into the UI batch so they stay sharp at any size.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "backend/gl/art_door.hpp"
#include "backend/gl/ui_batch.hpp"

namespace br::render {

// Places sprite shapes: x, y in a unit box (-0.5..0.5, y down) mapped onto the item rectangle.
class Painter {
public:
    Painter(UiBatch& batch, glm::vec2 center, glm::vec2 size)
        : batch_(batch), c_(center), s_(size) {}

    glm::vec2 at(float x, float y) const { return c_ + glm::vec2(x, y) * s_; }
    // A length in units of the rectangle's shorter side (radii, borders, offsets).
    float len(float u) const { return u * std::min(s_.x, s_.y); }
    glm::vec2 size() const { return s_; }
    UiBatch& batch() { return batch_; }

    // A rounded box in unit coordinates; radius in shorter-side units.
    Shape box(float x, float y, float w, float h, float radius, glm::vec4 top,
              glm::vec4 bottom) const;
    // A circle or ellipse of diameter d (shorter-side units) at (x, y).
    Shape disc(float x, float y, float d, glm::vec4 inner, glm::vec4 outer) const;
    void add(const Shape& s) { batch_.add(s); }
    // A soft dark shadow under a shape.
    void drop_shadow(Shape s, float offset, float blur, float alpha);

private:
    UiBatch& batch_;
    glm::vec2 c_, s_;
};

// draw_sprite(batch, name, ...) (backend/gl/art_door.hpp) dispatches to the groups below.

// A raised glossy tile: lip below, gradient face, shine on the top half. Colours light to dark.
void glossy_tile(Painter& p, glm::vec2 c, glm::vec2 size, float radius, const glm::vec4& light,
                 const glm::vec4& base, const glm::vec4& dark, bool pressed);

// Each group fills the rectangle given by the painter (square ones centre themselves).
bool draw_tile_sprite(Painter& p, const std::string& name, float corner);
bool draw_icon_sprite(Painter& p, const std::string& name);
bool draw_gun_sprite(Painter& p, const std::string& name);
bool draw_art_sprite(Painter& p, const std::string& name);
// The desktop icon, filling a square painter.
void draw_app_icon(Painter& p);

glm::vec4 rgb(float r, float g, float b, float a = 1.0f);
// The colour made lighter (k > 1) or darker (k < 1), alpha kept.
inline glm::vec4 shade(const glm::vec4& c, float k) {
    return {glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.w};
}

}  // namespace br::render
