// Glossy tiles and round buttons: level tiles, the orange button, the panel, fire, close, pause,
// music on/off.
#include <map>

#include "art/sprites.hpp"

namespace br::render {

namespace {

// Builds named sprites out of layered shapes, each added after the ones it must cover.
// draw_tile_sprite tries the name as the panel, then as a key of the tile colours, and last as a
// round sprite in a square Painter on the same batch; the answer is false when no name matches.
// Positions and sizes given to box and disc are fractions of the Painter's area around its centre,
// with y growing downwards.
struct TileColors {
    glm::vec4 light, base, dark;
};

const std::map<std::string, TileColors>& tile_colors() {
    // Built on the first call and shared after that, so iterators from separate calls belong to
    // the same map and may be compared.
    static const std::map<std::string, TileColors> colors = {
        {"green", {rgb(0.56f, 0.9f, 0.35f), rgb(0.24f, 0.68f, 0.16f), rgb(0.1f, 0.42f, 0.08f)}},
        {"red", {rgb(1.0f, 0.5f, 0.4f), rgb(0.88f, 0.2f, 0.16f), rgb(0.56f, 0.08f, 0.06f)}},
        {"blue", {rgb(0.48f, 0.78f, 1.0f), rgb(0.18f, 0.46f, 0.9f), rgb(0.08f, 0.24f, 0.58f)}},
        {"button", {rgb(1.0f, 0.8f, 0.3f), rgb(0.98f, 0.5f, 0.08f), rgb(0.7f, 0.28f, 0.04f)}},
    };
    return colors;
}

// Its body is opaque: how much shows through a panel is its item colour's alpha alone, so a window
// drawn over another panel hides it.
void panel(Painter& p, float corner) {
    // The corner as a fraction of the shorter side: 24 on a 400 by 200 panel gives 0.12.
    const float r = corner / std::min(p.size().x, p.size().y);
    Shape body = p.box(0, 0, 1, 1, r, rgb(0.2f, 0.12f, 0.08f), rgb(0.12f, 0.07f, 0.05f));
    p.drop_shadow(body, 0.012f, 0.03f, 0.35f);
    body.border = p.len(0.012f) + 3.0f;
    body.line = rgb(1.0f, 0.78f, 0.4f, 0.95f);
    p.add(body);
    Shape inner = p.box(0, 0, 1, 1, r, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
    // The centre stays put, so half of this comes off each side: a len of 20 takes 32 from the
    // width, 16 at either end.
    inner.size -= glm::vec2(p.len(0.05f) + 12.0f);
    inner.radius = std::max(0.0f, inner.radius - p.len(0.02f));
    inner.border = 2.0f;
    inner.line = rgb(1.0f, 0.85f, 0.55f, 0.3f);
    p.add(inner);
}

// A round glossy button face; the icon goes on top.
void round_button(Painter& p, const glm::vec4& light, const glm::vec4& base,
                  const glm::vec4& dark) {
    // The rim sits lower than the face: it reaches 0.02 + 0.48 = 0.50 below the centre and the
    // face -0.01 + 0.45 = 0.44, while both tops are at -0.46. The dark edge is therefore widest at
    // the bottom and vanishes at the top, which reads as thickness.
    Shape rim = p.disc(0, 0.02f, 0.96f, dark, dark);
    p.drop_shadow(rim, 0.02f, 0.03f, 0.3f);
    p.add(rim);
    Shape face = p.disc(0, -0.01f, 0.9f, light, base);
    face.border = p.len(0.03f);
    face.line = rgb(1, 1, 1, 0.85f);
    p.add(face);
    Shape shine = p.box(0, -0.22f, 0.62f, 0.34f, 0.17f, rgb(1, 1, 1, 0.55f), rgb(1, 1, 1, 0.05f));
    p.add(shine);
}

void white_bar(Painter& p, float x, float y, float w, float h, float rotation = 0) {
    Shape s = p.box(x, y, w, h, std::min(w, h) * 0.5f, rgb(1, 1, 1), rgb(0.92f, 0.92f, 0.95f));
    s.rotation_deg = rotation;
    // Copied after the rotation is set, so the dark outline tilts with the bar. It grows by 0.05
    // in all, 0.025 a side, and the radius grows by the same 0.025 to keep the band even round the
    // ends.
    Shape edge = s;
    edge.size += glm::vec2(p.len(0.05f));
    edge.radius += p.len(0.025f);
    edge.fill0 = edge.fill1 = rgb(0.1f, 0.05f, 0.05f, 0.35f);
    p.add(edge);
    p.add(s);
}

// A sight: ring, four ticks and a dot; `boost` thickens every stroke (for a dark outline pass).
void crosshair_marks(Painter& p, float boost, const glm::vec4& color) {
    Shape ring = p.disc(0, 0, 0.5f + boost, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
    ring.border = p.len(0.05f + boost);
    ring.line = color;
    p.add(ring);
    for (int i = 0; i < 4; ++i) {
        const float x = (i == 0) ? -0.3f : (i == 1) ? 0.3f : 0.0f;
        const float y = (i == 2) ? -0.3f : (i == 3) ? 0.3f : 0.0f;
        const bool vertical = i >= 2;
        // boost adds to both dimensions, so half of it shows on each side: at 0.03 a 0.05 by 0.16
        // tick becomes 0.08 by 0.19, leaving 0.015 of outline.
        const float w = (vertical ? 0.05f : 0.16f) + boost, h = (vertical ? 0.16f : 0.05f) + boost;
        p.add(p.box(x, y, w, h, std::min(w, h) * 0.5f, color, color));
    }
    p.add(p.disc(0, 0, 0.07f + boost, color, color));
}

void music_note(Painter& p, bool on) {
    const glm::vec4 white = rgb(1, 1, 1);
    for (float x : {-0.14f, 0.14f}) {
        Shape head = p.box(x - 0.05f, 0.16f, 0.17f, 0.13f, 0.065f, white, white);
        head.rotation_deg = -20.0f;
        p.add(head);
        p.add(p.box(x + 0.02f, -0.04f, 0.045f, 0.4f, 0.02f, white, white));
    }
    // The stems stand at -0.14 + 0.02 = -0.12 and 0.14 + 0.02 = 0.16; the beam is centred between
    // them at 0.02 and, being 0.32 wide, passes both.
    Shape beam = p.box(0.02f, -0.22f, 0.32f, 0.08f, 0.02f, white, white);
    beam.rotation_deg = -10.0f;
    p.add(beam);
    if (!on) {
        Shape slash =
            p.box(0, 0, 0.09f, 0.8f, 0.045f, rgb(1.0f, 0.25f, 0.2f), rgb(0.8f, 0.1f, 0.1f));
        slash.rotation_deg = -45.0f;
        slash.border = p.len(0.02f);
        slash.line = rgb(1, 1, 1);
        p.add(slash);
    }
}

// The round sprites live in a centred square inside the item rectangle.
bool draw_round_sprite(Painter& square, const std::string& name) {
    const glm::vec4 orange_l = rgb(1.0f, 0.8f, 0.3f), orange = rgb(0.98f, 0.5f, 0.08f);
    const glm::vec4 orange_d = rgb(0.66f, 0.26f, 0.04f);
    if (name == "fire") {
        round_button(square, rgb(1.0f, 0.45f, 0.3f), rgb(0.85f, 0.12f, 0.08f),
                     rgb(0.5f, 0.05f, 0.03f));
        crosshair_marks(square, 0.0f, rgb(1, 1, 1, 0.95f));
    } else if (name == "crosshair") {
        // The wider dark pass must come first, or it would cover the light strokes.
        crosshair_marks(square, 0.03f, rgb(0.12f, 0.05f, 0.02f, 0.55f));
        crosshair_marks(square, 0.0f, rgb(1, 1, 1, 0.95f));
    } else if (name == "hit_marker") {
        // Four short strokes round the crosshair's middle: the shot counted.
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                white_bar(square, 0.27f * sx, 0.27f * sy, 0.08f, 0.26f,
                          sx * sy > 0 ? -45.0f : 45.0f);
    } else if (name == "close") {
        round_button(square, rgb(1.0f, 0.45f, 0.4f), rgb(0.86f, 0.15f, 0.12f),
                     rgb(0.5f, 0.06f, 0.05f));
        white_bar(square, 0, -0.01f, 0.1f, 0.46f, 45.0f);
        white_bar(square, 0, -0.01f, 0.1f, 0.46f, -45.0f);
    } else if (name == "pause") {
        round_button(square, orange_l, orange, orange_d);
        white_bar(square, -0.1f, -0.01f, 0.12f, 0.4f);
        white_bar(square, 0.1f, -0.01f, 0.12f, 0.4f);
    } else if (name == "music_on" || name == "music_off") {
        const bool on = name == "music_on";
        round_button(square, on ? rgb(0.5f, 0.8f, 1.0f) : rgb(0.7f, 0.7f, 0.72f),
                     on ? rgb(0.2f, 0.5f, 0.92f) : rgb(0.45f, 0.45f, 0.5f),
                     on ? rgb(0.08f, 0.25f, 0.6f) : rgb(0.25f, 0.25f, 0.28f));
        music_note(square, on);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool draw_tile_sprite(Painter& p, const std::string& name, float corner) {
    if (name == "panel") {
        panel(p, corner);
        return true;
    }
    const auto it = tile_colors().find(name);
    if (it != tile_colors().end()) {
        const float r = corner / std::min(p.size().x, p.size().y);
        glossy_tile(p, {0, 0}, {1, 1}, r, it->second.light, it->second.base, it->second.dark,
                    false);
        return true;
    }
    // On a 300 by 200 item the square is 200 a side around the item's centre, so round sprites do
    // not stretch. corner plays no part here.
    const float side = std::min(p.size().x, p.size().y);
    Painter square(p.batch(), p.at(0, 0), glm::vec2(side));
    return draw_round_sprite(square, name);
}

}  // namespace br::render
