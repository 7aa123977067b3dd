// Square icons: stars, lock, coin, gift.
#include "art/sprites.hpp"

namespace br::render {

namespace {

// Draws the square icons, each from a few shapes added back to front, with draw_icon_sprite
// choosing by name. The star helper only fills in a shape, which gold_star, empty_star and coin
// adjust before adding it. Most solid bodies follow one pattern: build the shape, add its shadow,
// then set a border and add the shape itself. Positions scale per axis and len by the shorter
// side, so the proportions hold only in a square painter, which draw_sprite supplies.
Shape star(Painter& p, float x, float y, float d, glm::vec4 top, glm::vec4 bottom) {
    Shape s;
    s.kind = ShapeKind::Star;
    s.center = p.at(x, y);
    s.size = glm::vec2(p.len(d));
    s.param = 0.5f;
    s.fill0 = top;
    s.fill1 = bottom;
    return s;
}

void gold_star(Painter& p) {
    Shape s = star(p, 0, 0.02f, 0.98f, rgb(1.0f, 0.93f, 0.4f), rgb(1.0f, 0.6f, 0.08f));
    p.drop_shadow(s, 0.03f, 0.03f, 0.35f);
    s.border = p.len(0.045f);
    s.line = rgb(0.72f, 0.36f, 0.02f);
    p.add(s);
    // A small highlight up and left of the centre, fading to clear; added last so the star doesn't
    // cover it.
    Shape shine = star(p, -0.02f, -0.04f, 0.28f, rgb(1, 1, 1, 0.7f), rgb(1, 1, 1, 0.0f));
    shine.param = 0.45f;
    p.add(shine);
}

// Gets no shadow: with fills at alpha 0.75 one would show through.
void empty_star(Painter& p) {
    Shape s =
        star(p, 0, 0.02f, 0.98f, rgb(0.36f, 0.3f, 0.3f, 0.75f), rgb(0.22f, 0.18f, 0.18f, 0.75f));
    s.border = p.len(0.04f);
    s.line = rgb(0.85f, 0.78f, 0.68f, 0.85f);
    p.add(s);
}

void lock(Painter& p) {
    const glm::vec4 steel = rgb(0.88f, 0.9f, 0.95f), steel_dark = rgb(0.4f, 0.42f, 0.48f);
    // Clear fills and a thick border make a ring. It reaches down to 0.16, but the body added
    // later starts at -0.10 and hides the lower end.
    Shape shackle = p.box(0, -0.14f, 0.46f, 0.6f, 0.23f, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
    shackle.border = p.len(0.1f);
    shackle.line = steel_dark;
    p.add(shackle);
    // A lighter ring over the dark one. Shrinking the size by 0.03 and the radius by 0.015 moves
    // the outline in by 0.015 all round. The light band then covers 0.015 to 0.085 of the dark
    // one's 0 to 0.1, leaving a dark line on both sides.
    shackle.size -= glm::vec2(p.len(0.03f));
    shackle.radius -= p.len(0.015f);
    shackle.border = p.len(0.07f);
    shackle.line = steel;
    p.add(shackle);
    Shape body =
        p.box(0, 0.16f, 0.7f, 0.52f, 0.1f, rgb(1.0f, 0.86f, 0.35f), rgb(0.9f, 0.55f, 0.1f));
    p.drop_shadow(body, 0.03f, 0.03f, 0.35f);
    body.border = p.len(0.035f);
    body.line = rgb(0.6f, 0.32f, 0.04f);
    p.add(body);
    p.add(p.box(0, 0.02f, 0.6f, 0.12f, 0.05f, rgb(1, 1, 1, 0.45f), rgb(1, 1, 1, 0.05f)));
    const glm::vec4 hole = rgb(0.3f, 0.15f, 0.04f);
    // The disc spans 0.05 to 0.19 and the slot 0.14 to 0.30; one flat colour makes them merge into
    // a keyhole.
    p.add(p.disc(0, 0.12f, 0.14f, hole, hole));
    p.add(p.box(0, 0.22f, 0.07f, 0.16f, 0.03f, hole, hole));
}

void coin(Painter& p) {
    Shape rim = p.disc(0, 0, 0.96f, rgb(1.0f, 0.8f, 0.25f), rgb(0.85f, 0.5f, 0.05f));
    p.drop_shadow(rim, 0.03f, 0.03f, 0.35f);
    rim.border = p.len(0.05f);
    rim.line = rgb(0.65f, 0.35f, 0.02f);
    p.add(rim);
    // Runs dark to light, opposite to the rim, so the inner face looks sunken. The rim shows as a
    // ring (0.96 - 0.7) / 2 = 0.13 wide.
    Shape face = p.disc(0, 0, 0.7f, rgb(0.95f, 0.62f, 0.1f), rgb(1.0f, 0.88f, 0.4f));
    face.border = p.len(0.03f);
    face.line = rgb(1.0f, 0.95f, 0.7f, 0.8f);
    p.add(face);
    Shape mark = star(p, 0, 0.01f, 0.46f, rgb(1.0f, 0.97f, 0.75f), rgb(1.0f, 0.82f, 0.35f));
    mark.border = p.len(0.025f);
    mark.line = rgb(0.75f, 0.42f, 0.04f);
    p.add(mark);
    Shape shine =
        p.box(-0.14f, -0.22f, 0.36f, 0.16f, 0.08f, rgb(1, 1, 1, 0.6f), rgb(1, 1, 1, 0.0f));
    shine.rotation_deg = -30.0f;
    p.add(shine);
}

void gift(Painter& p) {
    const glm::vec4 red = rgb(0.95f, 0.25f, 0.3f), red_dark = rgb(0.7f, 0.1f, 0.16f);
    const glm::vec4 gold = rgb(1.0f, 0.88f, 0.35f), gold_dark = rgb(0.85f, 0.55f, 0.1f);
    const glm::vec4 edge = rgb(0.45f, 0.05f, 0.1f);
    // `side` mirrors both position and tilt. The loops are added first so the lid, starting at
    // -0.24, covers their lower ends.
    for (float side : {-1.0f, 1.0f}) {
        Shape loop = p.box(side * 0.13f, -0.3f, 0.28f, 0.2f, 0.1f, gold, gold_dark);
        loop.rotation_deg = side * 25.0f;
        loop.border = p.len(0.03f);
        loop.line = gold_dark;
        p.add(loop);
    }
    Shape body = p.box(0, 0.16f, 0.78f, 0.56f, 0.06f, red, red_dark);
    p.drop_shadow(body, 0.03f, 0.03f, 0.35f);
    body.border = p.len(0.03f);
    body.line = edge;
    p.add(body);
    Shape lid = p.box(0, -0.14f, 0.92f, 0.2f, 0.05f, rgb(1.0f, 0.45f, 0.45f), red);
    lid.border = p.len(0.03f);
    lid.line = edge;
    p.add(lid);
    // Runs over lid and body from -0.32 to 0.44, ending level with the bottom of the box. The knot
    // that follows covers its upper end above the lid.
    p.add(p.box(0, 0.06f, 0.16f, 0.76f, 0.02f, gold, gold_dark));
    p.add(p.disc(0, -0.24f, 0.16f, gold, gold_dark));
    p.add(p.box(0, -0.19f, 0.84f, 0.06f, 0.03f, rgb(1, 1, 1, 0.4f), rgb(1, 1, 1, 0.05f)));
}

}  // namespace

// Draws nothing and returns false for other names, so draw_sprite can try the guns.
bool draw_icon_sprite(Painter& p, const std::string& name) {
    if (name == "star")
        gold_star(p);
    else if (name == "star_empty")
        empty_star(p);
    else if (name == "lock")
        lock(p);
    else if (name == "coin")
        coin(p);
    else if (name == "gift")
        gift(p);
    else
        return false;
    return true;
}

}  // namespace br::render
