// Pictures: three profile avatars, the title art (a poster of the range) and the test-ad picture.
#include "art/sprites.hpp"

#include <algorithm>

namespace br::render {

namespace {

// Paints the avatars, the splash poster and the test ad by stacking shapes from back to front, so
// the order of the add calls decides what covers what. draw_art_sprite matches the name and
// narrows the painter to a centred square where the picture needs one. avatar picks a palette and
// builds on face and hat, while splash draws the paper and hands splash_art a smaller painter for
// the scene. Nested painters share one batch, so their shapes land in call order too.
struct AvatarLook {
    glm::vec4 sky_top, sky_bottom, shirt, skin, hair;
};

// The head covers the top of the neck, and eyes, mouth and cheeks must follow the head or its disc
// would hide them. Only the shirt and skin colours of the look are used; hair is left to avatar.
void face(Painter& p, const AvatarLook& look) {
    p.add(p.box(0, 0.4f, 0.66f, 0.3f, 0.12f, look.shirt, shade(look.shirt, 0.8f)));
    p.add(p.box(0, 0.2f, 0.14f, 0.12f, 0.04f, shade(look.skin, 0.9f), shade(look.skin, 0.85f)));
    p.add(p.disc(0, 0.0f, 0.42f, look.skin, shade(look.skin, 0.92f)));
    const glm::vec4 ink = rgb(0.15f, 0.1f, 0.08f);
    for (float x : {-0.08f, 0.08f}) p.add(p.disc(x, 0.0f, 0.05f, ink, ink));
    Shape smile =
        p.box(0, 0.1f, 0.12f, 0.04f, 0.02f, rgb(0.6f, 0.2f, 0.15f), rgb(0.6f, 0.2f, 0.15f));
    p.add(smile);
    for (float x : {-0.14f, 0.14f}) {
        // The second colour has zero alpha, so the cheeks fade into the skin.
        p.add(p.disc(x, 0.07f, 0.07f, rgb(1.0f, 0.5f, 0.45f, 0.45f), rgb(1.0f, 0.5f, 0.45f, 0.0f)));
    }
}

// Must come after face to sit on the head. The band is 0.35 wide against the crown's 0.34, so it
// covers the crown from side to side, and the brim, starting at -0.23, hides the band's lower
// part.
void hat(Painter& p, const glm::vec4& color, const glm::vec4& band) {
    p.add(p.box(0, -0.3f, 0.34f, 0.2f, 0.07f, shade(color, 1.15f), color));
    p.add(p.box(0, -0.225f, 0.35f, 0.05f, 0.0f, band, band));
    Shape brim = p.box(0, -0.19f, 0.66f, 0.08f, 0.04f, shade(color, 1.1f), shade(color, 0.85f));
    p.add(brim);
}

// `which` must be 0 to 2, as it indexes the looks directly; draw_art_sprite ensures this by
// accepting just three avatar names.
void avatar(Painter& p, int which) {
    static const AvatarLook looks[3] = {
        {rgb(0.45f, 0.75f, 1.0f), rgb(0.2f, 0.5f, 0.9f), rgb(0.85f, 0.25f, 0.2f),
         rgb(1.0f, 0.8f, 0.62f), rgb(0.45f, 0.28f, 0.15f)},
        {rgb(1.0f, 0.75f, 0.7f), rgb(0.92f, 0.45f, 0.55f), rgb(0.2f, 0.65f, 0.65f),
         rgb(1.0f, 0.84f, 0.7f), rgb(0.9f, 0.38f, 0.12f)},
        {rgb(0.6f, 0.88f, 0.45f), rgb(0.25f, 0.6f, 0.25f), rgb(0.78f, 0.6f, 0.38f),
         rgb(0.8f, 0.56f, 0.4f), rgb(0.15f, 0.12f, 0.12f)},
    };
    const AvatarLook& look = looks[which];
    Shape bg = p.box(0, 0, 1, 1, 0.2f, look.sky_top, look.sky_bottom);
    p.drop_shadow(bg, 0.02f, 0.03f, 0.3f);
    p.add(bg);
    if (which == 1) {  // long red hair behind the face, pigtails
        // Added before the face: at 0.56 across against the head's 0.42, a rim of hair stays
        // visible around it.
        p.add(p.disc(0, 0.04f, 0.56f, look.hair, shade(look.hair, 0.85f)));
        for (float x : {-0.3f, 0.3f})
            p.add(p.disc(x, 0.16f, 0.18f, look.hair, shade(look.hair, 0.8f)));
    }
    face(p, look);
    if (which == 0) {
        // A strip in the hair colour from 0.04 to 0.09, below the eyes and just over the top of
        // the mouth, so it has to follow face.
        p.add(p.box(0, 0.065f, 0.2f, 0.05f, 0.025f, look.hair, look.hair));
        hat(p, rgb(0.55f, 0.34f, 0.18f), rgb(0.3f, 0.16f, 0.08f));
        // Built by hand because Painter has helpers for boxes and discs only. A triangle's apex is
        // at the top, so half a turn makes it point down.
        Shape scarf;
        scarf.kind = ShapeKind::Triangle;
        scarf.center = p.at(0, 0.33f);
        scarf.size = glm::vec2(p.len(0.24f), p.len(0.14f));
        scarf.rotation_deg = 180.0f;
        scarf.fill0 = scarf.fill1 = rgb(1.0f, 0.8f, 0.25f);
        p.add(scarf);
    } else if (which == 1) {
        // Spans -0.22 to -0.12 and so covers the top of the head, which reaches -0.21.
        p.add(p.box(0, -0.17f, 0.36f, 0.1f, 0.05f, look.hair, shade(look.hair, 0.9f)));
        p.add(p.disc(0.17f, -0.2f, 0.1f, rgb(1.0f, 0.9f, 0.3f), rgb(1.0f, 0.7f, 0.2f)));
    } else {
        const glm::vec4 glass = rgb(0.1f, 0.1f, 0.14f);
        // Each lens hides an eye at 0.08 from the middle. The lenses start 0.015 either side of
        // the centre, and the 0.06 wide bridge below closes that gap.
        for (float x : {-0.085f, 0.085f})
            p.add(p.box(x, -0.005f, 0.14f, 0.08f, 0.03f, glass, glass));
        p.add(p.box(0, -0.01f, 0.06f, 0.02f, 0.0f, glass, glass));
        hat(p, rgb(0.28f, 0.26f, 0.26f), rgb(0.75f, 0.55f, 0.3f));
        Shape badge;
        badge.kind = ShapeKind::Star;
        badge.center = p.at(-0.17f, 0.4f);
        badge.size = glm::vec2(p.len(0.14f));
        badge.param = 0.5f;
        badge.fill0 = rgb(1.0f, 0.92f, 0.45f);
        badge.fill1 = rgb(0.9f, 0.6f, 0.1f);
        p.add(badge);
    }
    // With both fills clear only the border shows. It goes last to cover whatever reaches the
    // outline, such as the shirt at the bottom.
    Shape frame = p.box(0, 0, 1, 1, 0.2f, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
    frame.border = p.len(0.04f);
    frame.line = rgb(1, 1, 1);
    p.add(frame);
}

// A glass bottle silhouette standing at (x, bottom), `h` tall in height units.
void bottle_icon(Painter& p, float x, float bottom, float h, const glm::vec4& color) {
    // Box widths scale with the painter's width and heights with its height, so this factor keeps
    // the bottle's proportions. On 200x100 with h = 0.2 it is 0.5 and w is 0.03: 6 pixels wide for
    // 20 tall, the intended 0.3.
    const float aspect = p.size().y / p.size().x;
    const float w = h * 0.3f * aspect;
    // Measured up from the bottom, the body covers 0 to 0.6 of h, the shoulder 0.54 to 0.70 and
    // the neck 0.62 to 0.98; the overlaps leave no gaps.
    p.add(p.box(x, bottom - h * 0.3f, w, h * 0.6f, 0.25f * w, shade(color, 1.1f),
                shade(color, 0.75f)));
    p.add(p.box(x, bottom - h * 0.62f, w * 0.65f, h * 0.16f, 0.3f * w, color, color));
    p.add(p.box(x, bottom - h * 0.8f, w * 0.36f, h * 0.36f, 0.1f * w, color, shade(color, 0.9f)));
    p.add(p.box(x - w * 0.22f, bottom - h * 0.33f, w * 0.12f, h * 0.4f, 0.05f * w,
                rgb(1, 1, 1, 0.7f), rgb(1, 1, 1, 0.2f)));
}

// A saguaro silhouette standing at (x, bottom), `h` tall in height units.
void cactus_icon(Painter& p, float x, float bottom, float h) {
    // Same width correction as in bottle_icon, to keep the trunk's proportions on any picture.
    const float aspect = p.size().y / p.size().x;
    const float w = h * 0.18f * aspect;
    const glm::vec4 green = rgb(0.3f, 0.62f, 0.28f), dark = rgb(0.2f, 0.45f, 0.2f);
    p.add(p.box(x, bottom - h * 0.5f, w, h, w * 0.5f, green, dark));
    for (float side : {-1.0f, 1.0f}) {
        // The left arm sits lower than the right. Arms are centred 1.1 w from the trunk, which
        // leaves a gap between 0.5 w and 0.7 w; the dark bar below runs from about -0.05 w to 1.15
        // w and bridges it.
        const float arm_x = x + side * w * 1.1f, arm_y = bottom - h * (side < 0 ? 0.55f : 0.65f);
        p.add(p.box(arm_x, arm_y, w * 0.8f, h * 0.35f, w * 0.4f, green, dark));
        p.add(p.box((x + arm_x) * 0.5f, arm_y + h * 0.12f, w * 1.2f, h * 0.08f, w * 0.3f, dark,
                    dark));
    }
}

// The range at sunset on a poster pinned up: sky, sun, mesas, sand, a crate of bottles. The title
// itself is the game's own text, laid over it.
void splash_art(Painter& a) {
    // The inverse of the factor in cactus_icon and bottle_icon. On 300x200 it is 1.5, so a height
    // of 0.1 * aspect is 30 pixels, a tenth of the width.
    const float aspect = a.size().x / a.size().y;  // width units to height units
    a.add(a.box(0, -0.15f, 1, 0.7f, 0, rgb(0.32f, 0.6f, 0.95f), rgb(1.0f, 0.86f, 0.62f)));
    Shape glow =
        a.disc(0.2f, 0.02f, 0.8f, rgb(1.0f, 0.95f, 0.6f, 0.8f), rgb(1.0f, 0.8f, 0.4f, 0.0f));
    // Radial, so the clear second colour lies at the rim and the glow has no hard edge.
    glow.gradient = Gradient::Radial;
    a.add(glow);
    a.add(a.disc(0.2f, 0.02f, 0.26f, rgb(1.0f, 0.98f, 0.8f), rgb(1.0f, 0.88f, 0.5f)));
    const glm::vec4 mesa = rgb(0.78f, 0.48f, 0.42f), mesa_low = rgb(0.9f, 0.62f, 0.5f);
    a.add(a.box(-0.3f, 0.13f, 0.34f, 0.1f * aspect, 0.02f, mesa, mesa_low));
    a.add(a.box(0.36f, 0.14f, 0.22f, 0.07f * aspect, 0.02f, mesa, mesa_low));
    a.add(a.box(0.05f, 0.17f, 0.2f, 0.04f * aspect, 0.02f, mesa, mesa_low));
    // The sky ends at 0.2 and the sand starts there. Added after the glow and mesas, the sand cuts
    // off whatever of them hangs below the horizon.
    a.add(a.box(0, 0.35f, 1, 0.3f, 0, rgb(0.98f, 0.8f, 0.52f), rgb(0.86f, 0.6f, 0.36f)));
    cactus_icon(a, -0.36f, 0.3f, 0.3f);
    cactus_icon(a, 0.38f, 0.26f, 0.2f);
    // On a wide banner-shaped picture the crate keeps to the picture's height.
    const float crate_h = std::min(0.34f * aspect, 0.32f), crate_w = crate_h / aspect;
    Shape crate =
        a.box(0, 0.34f, crate_w, crate_h, 0.01f, rgb(0.86f, 0.6f, 0.34f), rgb(0.66f, 0.4f, 0.2f));
    a.drop_shadow(crate, 0.02f, 0.03f, 0.3f);
    crate.border = a.len(0.015f);
    crate.line = rgb(0.4f, 0.22f, 0.1f);
    a.add(crate);
    // The box call supplies only centre and colours. The size is set from len on both axes, so the
    // turned plank keeps its proportions on a picture of any shape.
    Shape brace =
        a.box(0, 0.34f, 0.0f, 0.0f, 0.0f, rgb(0.62f, 0.38f, 0.18f), rgb(0.55f, 0.32f, 0.15f));
    brace.rotation_deg = -45.0f;
    brace.size = glm::vec2(a.len(0.4f), a.len(0.05f));
    a.add(brace);
    // Upper edge of the crate, where the bottles stand: a height of 0.32 gives 0.34 - 0.16 = 0.18.
    const float top = 0.34f - crate_h * 0.5f;
    bottle_icon(a, -0.1f, top, 0.16f, rgb(0.3f, 0.75f, 0.3f, 0.95f));
    bottle_icon(a, 0.0f, top, 0.18f, rgb(0.9f, 0.3f, 0.2f, 0.95f));
    bottle_icon(a, 0.1f, top, 0.16f, rgb(0.3f, 0.55f, 0.95f, 0.95f));
}

void splash(Painter& p) {
    Shape paper = p.box(0, 0, 1, 1, 0.015f, rgb(0.99f, 0.94f, 0.8f), rgb(0.9f, 0.8f, 0.62f));
    p.drop_shadow(paper, 0.012f, 0.03f, 0.35f);
    paper.border = p.len(0.006f);
    paper.line = rgb(0.6f, 0.42f, 0.25f);
    p.add(paper);
    // In pixels rather than unit coordinates, so the paper rim is equally wide on all sides:
    // 300x200 gives 10, leaving 280x180 for the art.
    const float margin = p.len(0.05f);
    Painter art(p.batch(), p.at(0, 0), p.size() - glm::vec2(2.0f * margin));
    splash_art(art);
    for (float x : {-0.46f, 0.46f}) {
        // Centres the nail vertically in the top strip of paper, half a margin below the edge. The
        // radius is half the size, which makes it round.
        const glm::vec2 c = p.at(x, 0) + glm::vec2(0.0f, -p.size().y * 0.5f + margin * 0.5f);
        Shape nail;
        nail.center = c;
        nail.size = glm::vec2(margin * 0.45f);
        nail.radius = margin * 0.225f;
        nail.fill0 = rgb(0.55f, 0.55f, 0.6f);
        nail.fill1 = rgb(0.2f, 0.2f, 0.24f);
        p.add(nail);
    }
}

void test_ad(Painter& p) {
    Shape bg = p.box(0, 0, 1, 1, 0.06f, rgb(0.35f, 0.78f, 0.98f), rgb(0.55f, 0.38f, 0.95f));
    bg.border = p.len(0.02f);
    bg.line = rgb(1, 1, 1);
    p.add(bg);
    Shape burst;
    burst.kind = ShapeKind::Star;
    burst.center = p.at(0.0f, 0.05f);
    burst.size = glm::vec2(p.len(0.6f));
    burst.param = 0.7f;
    burst.fill0 = rgb(1.0f, 0.95f, 0.5f, 0.9f);
    burst.fill1 = rgb(1.0f, 0.7f, 0.3f, 0.9f);
    p.add(burst);
    // Limited by width and height alike: 400x100 gives min(64, 30) = 30, while 300x300 gives
    // min(48, 90) = 48.
    const float big = std::min(p.size().x * 0.16f, p.size().y * 0.3f);
    p.batch().text("TEST AD", p.at(0, 0.05f), glm::vec2(p.size().x * 0.9f, 0), big, 0,
                   readable_text(rgb(1, 1, 1), big));
    p.add(
        p.box(-0.38f, -0.36f, 0.16f, 0.16f, 0.04f, rgb(1.0f, 0.85f, 0.2f), rgb(1.0f, 0.7f, 0.1f)));
    p.batch().text("Ad", p.at(-0.38f, -0.36f), glm::vec2(0), p.len(0.1f), 0,
                   TextStyle{rgb(0.2f, 0.15f, 0.05f)});
}

}  // namespace

// Returns false without drawing for a name it doesn't know, which lets draw_sprite go on to the
// next group.
bool draw_art_sprite(Painter& p, const std::string& name) {
    if (name == "splash") {
        splash(p);
        return true;
    }
    if (name == "app_icon") {
        const float side = std::min(p.size().x, p.size().y);
        Painter square(p.batch(), p.at(0, 0), glm::vec2(side));
        draw_app_icon(square);
        return true;
    }
    if (name == "ad") {
        test_ad(p);
        return true;
    }
    if (name == "avatar1" || name == "avatar2" || name == "avatar3") {
        const float side = std::min(p.size().x, p.size().y);
        Painter square(p.batch(), p.at(0, 0), glm::vec2(side));
        // Turns the last digit into an index: "avatar3" gives '3' - '1' = 2.
        avatar(square, name.back() - '1');
        return true;
    }
    return false;
}

}  // namespace br::render
