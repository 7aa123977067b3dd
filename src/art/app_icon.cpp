// The game's desktop icon: three bottles on a plank against the sunset sky, the middle one in the
// sights. Drawn with the same painter as the menu sprites, so it is made in code like all the art.
#include "art/sprites.hpp"

namespace br::render {

namespace {

// A bottle standing on `bottom`, `h` tall (shorter-side units); the icon is square.
void bottle(Painter& p, float x, float bottom, float h, const glm::vec4& glass) {
    const float w = h * 0.36f;
    Shape body = p.box(x, bottom - h * 0.3f, w, h * 0.6f, w * 0.28f, shade(glass, 1.15f),
                       shade(glass, 0.7f));
    body.border = p.len(h * 0.035f);
    body.line = shade(glass, 0.45f);
    p.add(body);
    p.add(p.box(x, bottom - h * 0.64f, w * 0.68f, h * 0.14f, w * 0.3f, glass, shade(glass, 0.9f)));
    p.add(p.box(x, bottom - h * 0.8f, w * 0.34f, h * 0.3f, w * 0.1f, glass, shade(glass, 0.85f)));
    p.add(p.box(x, bottom - h * 0.96f, w * 0.42f, h * 0.08f, w * 0.06f, rgb(0.95f, 0.8f, 0.3f),
                rgb(0.75f, 0.55f, 0.15f)));
    p.add(p.box(x, bottom - h * 0.3f, w * 0.98f, h * 0.2f, 0.0f, rgb(1.0f, 0.96f, 0.85f),
                rgb(0.92f, 0.85f, 0.7f)));
    p.add(p.box(x - w * 0.25f, bottom - h * 0.38f, w * 0.14f, h * 0.38f, w * 0.07f,
                rgb(1, 1, 1, 0.75f), rgb(1, 1, 1, 0.15f)));
}

// A gun sight: a ring with four ticks, white with a dark edge so it reads on sky and glass alike.
void sights(Painter& p, float x, float y, float d) {
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 0.025f : 0.0f;
        const glm::vec4 ink = pass == 0 ? rgb(0.25f, 0.05f, 0.05f, 0.8f) : rgb(1.0f, 0.95f, 0.9f);
        Shape ring = p.disc(x, y, d + grow, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
        ring.border = p.len(0.035f + grow);
        ring.line = ink;
        p.add(ring);
        const float tick = 0.11f + grow, thick = 0.035f + grow, reach = d * 0.5f;
        p.add(p.box(x, y - reach, thick, tick, 0.01f, ink, ink));
        p.add(p.box(x, y + reach, thick, tick, 0.01f, ink, ink));
        p.add(p.box(x - reach, y, tick, thick, 0.01f, ink, ink));
        p.add(p.box(x + reach, y, tick, thick, 0.01f, ink, ink));
    }
    p.add(p.disc(x, y, 0.05f, rgb(0.95f, 0.2f, 0.15f), rgb(0.7f, 0.1f, 0.05f)));
}

}  // namespace

void draw_app_icon(Painter& p) {
    Shape sky = p.box(0, 0, 0.9f, 0.9f, 0.2f, rgb(0.3f, 0.58f, 0.95f), rgb(1.0f, 0.76f, 0.48f));
    p.drop_shadow(sky, 0.015f, 0.025f, 0.35f);
    sky.border = p.len(0.018f);
    sky.line = rgb(0.55f, 0.32f, 0.2f);
    p.add(sky);
    Shape glow =
        p.disc(0, 0.02f, 0.8f, rgb(1.0f, 0.95f, 0.65f, 0.75f), rgb(1.0f, 0.8f, 0.4f, 0.0f));
    glow.gradient = Gradient::Radial;
    p.add(glow);
    const glm::vec4 wood = rgb(0.86f, 0.6f, 0.34f), wood_dark = rgb(0.45f, 0.25f, 0.12f);
    for (float x : {-0.25f, 0.25f}) {
        p.add(p.box(x, 0.34f, 0.07f, 0.14f, 0.01f, shade(wood, 0.8f), shade(wood, 0.6f)));
    }
    Shape plank = p.box(0, 0.27f, 0.76f, 0.09f, 0.02f, wood, shade(wood, 0.72f));
    p.drop_shadow(plank, 0.02f, 0.02f, 0.3f);
    plank.border = p.len(0.012f);
    plank.line = wood_dark;
    p.add(plank);
    const float top = 0.27f - 0.045f;
    bottle(p, -0.23f, top, 0.4f, rgb(0.3f, 0.72f, 0.3f, 0.97f));
    bottle(p, 0.23f, top, 0.4f, rgb(0.3f, 0.52f, 0.95f, 0.97f));
    bottle(p, 0.0f, top, 0.5f, rgb(0.9f, 0.28f, 0.2f, 0.97f));
    sights(p, 0.0f, -0.06f, 0.36f);
}

}  // namespace br::render
