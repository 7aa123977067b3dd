// Flat gun icons for the gun selection, barrel to the right, in a 2:1 box.
#include "art/sprites.hpp"

namespace br::render {

namespace {

// Assembles four gun silhouettes from rounded boxes in a shared set of palettes. draw_gun_sprite
// picks the function by name, and each one draws the trigger guard first, then overlaps outlined
// parts, so later parts hide the joints of earlier ones. Grooves and other small details are added
// without an outline and have to follow the part they lie on. Coordinates assume a 2:1 painter, in
// which a width of 0.5 is as long as a height of 1.
struct GunColors {
    glm::vec4 metal_light, metal_dark, wood_light, wood_dark, edge;
};

const GunColors kBlued{rgb(0.5f, 0.54f, 0.62f), rgb(0.2f, 0.22f, 0.28f), rgb(0.78f, 0.48f, 0.26f),
                       rgb(0.5f, 0.28f, 0.13f), rgb(0.07f, 0.06f, 0.08f)};
// Shares its wood colours with kBlued; metal and edge differ.
const GunColors kNickel{rgb(0.95f, 0.96f, 0.98f), rgb(0.6f, 0.62f, 0.68f), rgb(0.78f, 0.48f, 0.26f),
                        rgb(0.5f, 0.28f, 0.13f), rgb(0.1f, 0.08f, 0.1f)};

// One part of the silhouette, outlined so the icon reads on any background.
void part(Painter& p, float x, float y, float w, float h, float r, bool wooden, const GunColors& c,
          float rotation = 0) {
    Shape s = p.box(x, y, w, h, r, wooden ? c.wood_light : c.metal_light,
                    wooden ? c.wood_dark : c.metal_dark);
    s.rotation_deg = rotation;
    // Taken from the painter and not from the part, so big and small parts get equally thick
    // outlines.
    s.border = p.len(0.025f);
    s.line = c.edge;
    p.add(s);
}

// Halving the width makes a circle in a 2:1 painter: d = 0.3 on 200x100 gives 30x30 pixels with
// radius 15. The clear fills leave just the ring.
void guard(Painter& p, float x, float y, float d, const GunColors& c) {
    Shape ring = p.box(x, y, d * 0.5f, d, d * 0.5f, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0));
    ring.border = p.len(0.045f);
    ring.line = c.edge;
    p.add(ring);
}

void pistol(Painter& p) {
    const GunColors& c = kBlued;
    // The ring spans -0.05 to 0.25, and the frame added later covers its top, so it seems to hang
    // below.
    guard(p, 0.02f, 0.1f, 0.3f, c);
    part(p, -0.17f, 0.18f, 0.17f, 0.46f, 0.04f, true, c, 14.0f);
    part(p, 0.02f, 0.0f, 0.46f, 0.12f, 0.02f, false, c);
    part(p, 0.03f, -0.14f, 0.58f, 0.2f, 0.03f, false, c);
    for (int i = 0; i < 4; ++i) {
        // Grooves at -0.20, -0.16, -0.12 and -0.08, on the rear of the slide, which starts at
        // -0.26.
        p.add(p.box(-0.2f + 0.04f * i, -0.14f, 0.012f, 0.12f, 0.0f, c.edge, c.edge));
    }
    // Its lower edge at -0.24 meets the top of the slide.
    part(p, 0.3f, -0.27f, 0.03f, 0.06f, 0.0f, false, c);
}

void revolver(Painter& p) {
    const GunColors& c = kNickel;
    guard(p, -0.04f, 0.1f, 0.28f, c);
    part(p, -0.27f, 0.16f, 0.17f, 0.44f, 0.07f, true, c, 24.0f);
    part(p, 0.22f, -0.1f, 0.52f, 0.11f, 0.02f, false, c);
    part(p, 0.15f, -0.03f, 0.3f, 0.06f, 0.02f, false, c);
    part(p, -0.16f, -0.05f, 0.26f, 0.24f, 0.04f, false, c);
    // The cylinder goes over the frame, and the two dark lines that follow lie 0.05 above and
    // below its centre at -0.06.
    part(p, -0.03f, -0.06f, 0.2f, 0.22f, 0.08f, false, c);
    for (float y : {-0.11f, -0.01f}) p.add(p.box(-0.03f, y, 0.16f, 0.025f, 0.01f, c.edge, c.edge));
    part(p, -0.3f, -0.16f, 0.05f, 0.12f, 0.01f, false, c, -30.0f);
    part(p, 0.46f, -0.18f, 0.025f, 0.05f, 0.0f, false, c);
}

void pump(Painter& p) {
    const GunColors& c = kBlued;
    guard(p, -0.14f, 0.1f, 0.22f, c);
    part(p, -0.37f, 0.06f, 0.28f, 0.2f, 0.03f, true, c, -7.0f);
    part(p, 0.18f, 0.02f, 0.5f, 0.07f, 0.03f, false, c);
    part(p, 0.22f, -0.07f, 0.58f, 0.08f, 0.03f, false, c);
    part(p, -0.12f, -0.03f, 0.22f, 0.17f, 0.03f, false, c);
    // Added after both tubes so the wooden grip wraps the lower one, reaching from -0.03 to 0.09
    // against the tube's -0.015 to 0.055.
    part(p, 0.12f, 0.03f, 0.2f, 0.12f, 0.04f, true, c);
    for (int i = 0; i < 4; ++i) {
        p.add(p.box(0.05f + 0.045f * i, 0.03f, 0.012f, 0.09f, 0.0f, c.wood_dark, c.wood_dark));
    }
}

void rifle(Painter& p) {
    const GunColors& c = kBlued;
    guard(p, -0.14f, 0.1f, 0.2f, c);
    part(p, -0.37f, 0.06f, 0.28f, 0.2f, 0.03f, true, c, -7.0f);
    part(p, 0.04f, 0.0f, 0.56f, 0.1f, 0.03f, true, c);
    part(p, 0.3f, -0.05f, 0.42f, 0.05f, 0.02f, false, c);
    part(p, -0.14f, -0.05f, 0.2f, 0.08f, 0.02f, false, c);
    part(p, -0.12f, -0.13f, 0.05f, 0.06f, 0.0f, false, c);
    part(p, 0.04f, -0.13f, 0.05f, 0.06f, 0.0f, false, c);
    // The tube spans -0.21 to 0.13. The next two parts are taller and overlap its ends, so they
    // read as the wider ends of a scope.
    part(p, -0.04f, -0.2f, 0.34f, 0.08f, 0.04f, false, c);
    part(p, 0.15f, -0.2f, 0.06f, 0.12f, 0.02f, false, c);
    part(p, -0.22f, -0.2f, 0.05f, 0.1f, 0.02f, false, c);
    p.add(p.disc(-0.08f, 0.02f, 0.06f, c.metal_light, c.metal_dark));
}

}  // namespace

// Tried last by draw_sprite, so false here means that no group knows the name.
bool draw_gun_sprite(Painter& p, const std::string& name) {
    if (name == "gun_pistol")
        pistol(p);
    else if (name == "gun_heavy_pistol")
        revolver(p);
    else if (name == "gun_pump")
        pump(p);
    else if (name == "gun_rifle")
        rifle(p);
    else
        return false;
    return true;
}

}  // namespace br::render
