// The four guns, seen in the player's hand: origin at the grip, barrel along +z.
#include <vector>

#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"

namespace br::render {

using namespace palette;

namespace {

// Builds the gun meshes out of boxes, cylinders, prisms and lathed shapes, each in a MeshBuilder
// of its own that it finishes and returns. The builder carries state, so order matters: a metal,
// wood or matte call sets the paint for the shapes after it, and a push places the shapes up to
// its matching pop. The trigger guard and buttstock helpers leave their own paint behind, so a
// caller must set the paint again before adding more. Lengths are in metres, and neighbouring
// parts often overlap a little to hide the joints.
const glm::vec4 kBlued{0.2f, 0.22f, 0.26f, 1.0f};
const glm::vec4 kNickel{0.74f, 0.75f, 0.78f, 1.0f};
const glm::vec4 kWalnut{0.5f, 0.28f, 0.14f, 1.0f};
const glm::vec4 kSlide{0.36f, 0.38f, 0.43f, 1.0f};

// A convex outline given as (z, y) points, cut `width` thick across x (stocks, grips).
void side_profile(MeshBuilder& b, const std::vector<glm::vec2>& zy, float width) {
    std::vector<glm::vec2> xy;
    // The quarter turn about y sends x to -z, so z is negated here to come out right: a point at z
    // = -0.3 is stored as x = 0.3 and turned back to z = -0.3.
    for (const glm::vec2& p : zy) xy.push_back({-p.x, p.y});
    b.push(rotate_deg(90.0f, {0, 1, 0}));
    b.prism(xy, width);
    b.pop();
}

// Hangs the guard below height y. Its lengths scale with size while the thicknesses stay fixed:
// size 0.04 puts the bottom bar 0.02 below y and makes it 0.044 long. The last box is the trigger,
// just behind z.
void trigger_guard(MeshBuilder& b, float y, float z, float size) {
    metal(b, kBlued, 0.6f);
    b.box({0.0f, y - size * 0.5f, z}, {0.008f, 0.006f, size * 1.1f});
    tilted_box(b, {0.0f, y - size * 0.22f, z + size * 0.55f}, {0.008f, size * 0.6f, 0.006f}, -20.0f,
               {1, 0, 0});
    b.box({0.0f, y - size * 0.2f, z - 0.004f}, {0.005f, size * 0.45f, 0.006f});
}

// The stock behind the grip: wrist near the origin, butt about 0.32 m back.
void buttstock(MeshBuilder& b, const glm::vec4& color) {
    wood(b, color, 0.45f);
    side_profile(
        b,
        {{-0.04f, 0.075f}, {-0.3f, 0.052f}, {-0.315f, -0.08f}, {-0.11f, -0.01f}, {-0.04f, 0.02f}},
        0.042f);
    matte(b, kBlack, 0.2f);
    // Centred on the slanting rear edge of the stock, halfway between y = 0.052 and -0.08, and
    // tilted to follow it.
    tilted_box(b, {0.0f, -0.014f, -0.313f}, {0.044f, 0.135f, 0.02f}, 5.0f, {1, 0, 0});
}

}  // namespace

MeshData make_gun_pistol() {
    MeshBuilder b;
    // The slide, its top edges chamfered.
    metal(b, kSlide, 0.85f);
    b.push(translate({0.0f, 0.075f, 0.06f}));
    b.prism({{-0.015f, -0.017f},
             {0.015f, -0.017f},
             {0.015f, 0.008f},
             {0.008f, 0.017f},
             {-0.008f, 0.017f},
             {-0.015f, 0.008f}},
            0.2f);
    b.pop();
    metal(b, kBlack, 0.5f);
    // The slide's side is at x = 0.015 and this box reaches 0.0165, so the dark patch stands just
    // proud of it and does not flicker against it.
    b.box({0.0155f, 0.08f, 0.07f}, {0.002f, 0.012f, 0.045f});  // ejection port
    metal(b, kBlack, 0.5f);
    b.box({0.0f, 0.05f, 0.055f}, {0.026f, 0.022f, 0.17f});
    metal(b, kBlack, 0.6f);
    z_cylinder(b, {0.0f, 0.08f, 0.158f}, 0.007f, 0.006f, 10);
    b.box({0.0f, 0.095f, 0.15f}, {0.005f, 0.008f, 0.008f});
    b.box({0.0f, 0.095f, -0.03f}, {0.022f, 0.008f, 0.01f});
    // Slide serrations at the back.
    for (int i = 0; i < 5; ++i)
        b.box({0.0f, 0.071f, -0.025f + 0.008f * i}, {0.0312f, 0.018f, 0.003f});
    wood(b, kWalnut, 0.45f);
    tilted_box(b, {0.0f, -0.005f, -0.02f}, {0.029f, 0.11f, 0.045f}, 15.0f, {1, 0, 0});
    metal(b, kBlued, 0.6f);
    // Shares the grip's 15 degree tilt and sits where the grip ends: half its 0.11 length along
    // that tilt leads to about y = -0.058, z = -0.034. Change the grip and this must move too.
    tilted_box(b, {0.0f, -0.062f, -0.035f}, {0.031f, 0.01f, 0.048f}, 15.0f, {1, 0, 0});
    trigger_guard(b, 0.04f, 0.035f, 0.04f);
    return b.finish();
}

MeshData make_gun_heavy_pistol() {
    MeshBuilder b;
    metal(b, kNickel, 0.85f);
    z_cylinder(b, {0.0f, 0.07f, 0.04f}, 0.011f, 0.22f, 16);
    b.box({0.0f, 0.058f, 0.14f}, {0.012f, 0.014f, 0.2f});
    b.box({0.0f, 0.062f, 0.005f}, {0.024f, 0.055f, 0.1f});
    b.box({0.0f, 0.088f, 0.25f}, {0.004f, 0.012f, 0.014f});
    // The fluted cylinder.
    b.push(translate({0.0f, 0.062f, -0.005f}) * rotate_deg(90.0f, {1, 0, 0}));
    // Points are (radius, height). Starting and ending at radius 0 closes both ends, and the push
    // above lays the height along the barrel. With 24 segments for 6 flutes, each flute gets four.
    b.lathe({{0.0f, 0.0f},
             {0.026f, 0.0f},
             {0.029f, 0.004f},
             {0.029f, 0.05f},
             {0.026f, 0.055f},
             {0.0f, 0.055f}},
            24, glm::vec3(0), 6, 0.22f);
    b.pop();
    metal(b, kBlued, 0.7f);
    tilted_box(b, {0.0f, 0.098f, -0.052f}, {0.01f, 0.03f, 0.016f}, -35.0f, {1, 0, 0});
    wood(b, kWalnut, 0.5f);
    tilted_box(b, {0.0f, 0.005f, -0.06f}, {0.03f, 0.1f, 0.042f}, 22.0f, {1, 0, 0});
    b.sphere({0.0f, -0.045f, -0.085f}, 0.024f, 12, 8);
    metal(b, kBrass, 0.8f);
    tilted_box(b, {0.0f, -0.064f, -0.09f}, {0.032f, 0.01f, 0.04f}, 22.0f, {1, 0, 0});
    trigger_guard(b, 0.035f, 0.0f, 0.04f);
    return b.finish();
}

MeshData make_gun_pump() {
    MeshBuilder b;
    buttstock(b, kWalnut);
    metal(b, kBlack, 0.55f);
    b.box({0.0f, 0.052f, 0.06f}, {0.045f, 0.068f, 0.2f});
    metal(b, kBlued, 0.75f);
    z_cylinder(b, {0.0f, 0.072f, 0.16f}, 0.013f, 0.42f, 16);
    z_cylinder(b, {0.0f, 0.04f, 0.16f}, 0.011f, 0.36f, 14);
    metal(b, kSteel, 0.8f);
    b.box({0.0f, 0.088f, 0.565f}, {0.006f, 0.008f, 0.008f});
    // A band joining barrel and tube: y = 0.056 is midway between their axes at 0.072 and 0.04,
    // and radius 0.016 reaches both.
    z_cylinder(b, {0.0f, 0.056f, 0.5f}, 0.016f, 0.015f, 12);
    // The ribbed pump.
    wood(b, {0.62f, 0.38f, 0.2f, 1.0f}, 0.4f);
    z_cylinder(b, {0.0f, 0.042f, 0.27f}, 0.024f, 0.17f, 18);
    wood(b, kWalnut, 0.4f);
    // The ribs stand 2 mm out from the pump. They start at z = 0.285 and the last ends at 0.42,
    // inside the pump's 0.27 to 0.44; a seventh would still need to end before that.
    for (int i = 0; i < 6; ++i) {
        z_cylinder(b, {0.0f, 0.042f, 0.285f + 0.025f * i}, 0.026f, 0.01f, 18);
    }
    trigger_guard(b, 0.02f, 0.04f, 0.045f);
    return b.finish();
}

MeshData make_gun_rifle() {
    MeshBuilder b;
    buttstock(b, kWalnut);
    wood(b, kWalnut, 0.45f);
    side_profile(
        b, {{-0.04f, 0.02f}, {0.38f, 0.035f}, {0.41f, 0.05f}, {0.38f, 0.07f}, {-0.04f, 0.075f}},
        0.04f);
    metal(b, kBlued, 0.8f);
    z_cylinder(b, {0.0f, 0.072f, -0.07f}, 0.017f, 0.2f, 16);
    // Starts at z = 0.13, where the thicker piece behind it ends.
    z_cylinder(b, {0.0f, 0.072f, 0.13f}, 0.011f, 0.46f, 14);
    z_cylinder(b, {0.0f, 0.072f, 0.57f}, 0.014f, 0.03f, 14);
    // Bolt handle out to the right.
    b.push(translate({0.015f, 0.072f, -0.04f}) * rotate_deg(-70.0f, {0, 0, 1}));
    b.cylinder({0.0f, 0.0f, 0.0f}, 0.004f, 0.045f, 8);
    b.pop();
    b.sphere({0.057f, 0.056f, -0.04f}, 0.009f, 10, 6);
    // The scope on two rings.
    metal(b, kBlack, 0.7f);
    z_cylinder(b, {0.0f, 0.13f, -0.07f}, 0.016f, 0.25f, 18);
    b.push(translate({0.0f, 0.13f, 0.18f}) * rotate_deg(90.0f, {1, 0, 0}));
    // Flares forward from the tube's own radius at the tube's front end, z = -0.07 + 0.25 = 0.18.
    // The rear one below turns the other way, so it widens backwards.
    b.frustum({0.0f, 0.0f, 0.0f}, 0.016f, 0.026f, 0.06f, 18);
    b.pop();
    b.push(translate({0.0f, 0.13f, -0.07f}) * rotate_deg(-90.0f, {1, 0, 0}));
    b.frustum({0.0f, 0.0f, 0.0f}, 0.016f, 0.022f, 0.05f, 18);
    b.pop();
    for (float z : {-0.02f, 0.12f}) b.box({0.0f, 0.1f, z}, {0.022f, 0.04f, 0.018f});
    b.paint = Paint{{0.35f, 0.6f, 0.85f, 1.0f}, Material::Metal, 1.0f, 0.0f};
    // The front flare ends at z = 0.24 and this disc runs from 0.239 to 0.241, so the glass shows
    // at the mouth.
    z_cylinder(b, {0.0f, 0.13f, 0.239f}, 0.023f, 0.002f, 18);
    trigger_guard(b, 0.02f, 0.0f, 0.04f);
    return b.finish();
}

}  // namespace br::render
