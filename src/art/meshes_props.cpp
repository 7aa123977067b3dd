// Wooden props the bottles stand on: crate, broken plank, barrel, shelf, table.
#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"
#include "content/prop_kinds.hpp"

namespace br::render {

using namespace palette;

namespace {

// Three planks across one side of a crate, raised a little off the dark core.
void crate_side(MeshBuilder& b, std::uint32_t side) {
    // Shapes the side facing -z; make_crate turns it to make the other three. The thickness t is
    // also used to seat the brace against the planks.
    const float s = prop_size::kCrate, plank = s / 3.0f, gap = 0.008f, t = 0.022f;
    for (std::uint32_t i = 0; i < 3; ++i) {
        // The seeds differ for each plank: side 0 uses 0 to 2, side 1 uses 7 to 9, and so on up to
        // 23. The braces take 31 to 34.
        wood(b, plank_shade(kWoodLight, side * 7 + i, 0.1f));
        const float y = plank * (static_cast<float>(i) + 0.5f);
        // The plank ends stop 0.045 short of the crate's edge, which tucks them 10 mm into the
        // corner posts.
        b.box({0.0f, y, -s * 0.5f - t * 0.5f + 0.004f}, {s - 0.09f, plank - gap, t});
    }
    // A diagonal brace, the crate's signature.
    wood(b, plank_shade(kWood, side + 31));
    tilted_box(b, {0.0f, s * 0.5f, -s * 0.5f - t - 0.004f}, {0.6f, 0.07f, 0.02f}, 45.0f, {0, 0, 1});
}

}  // namespace

MeshData make_crate() {
    MeshBuilder b;
    const float s = prop_size::kCrate;
    wood(b, kWoodDark);
    // Smaller than the crate by 15 mm a side, so the planks stand in front of it and their gaps
    // show dark.
    b.box({0.0f, s * 0.5f, 0.0f}, glm::vec3(s - 0.03f));
    for (std::uint32_t side = 0; side < 4; ++side) {
        b.push(rotate_deg(90.0f * static_cast<float>(side), {0, 1, 0}));
        crate_side(b, side);
        b.pop();
    }
    // Corner posts and the top and bottom rims.
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks the side in x and bit 1 the side in z, so 0 to 3 visit the
        // four corners once each.
        const float x = (corner & 1) ? 1.0f : -1.0f, z = (corner & 2) ? 1.0f : -1.0f;
        wood(b, plank_shade(kWood, static_cast<std::uint32_t>(corner) + 50));
        b.box({x * (s * 0.5f - 0.015f), s * 0.5f, z * (s * 0.5f - 0.015f)}, {0.08f, s, 0.08f});
    }
    // These are the undersides of the two rims. Each rim is 0.04 high, so the upper one ends level
    // with the crate's height s.
    for (float y : {0.0f, s - 0.04f}) {
        wood(b, plank_shade(kWood, static_cast<std::uint32_t>(y * 100) + 60));
        for (int k = 0; k < 3; ++k) {
            const float z = (static_cast<float>(k) - 1.0f) * s / 3.0f;
            b.box({0.0f, y + 0.02f, z}, {s + 0.004f, 0.04f, s / 3.0f - 0.01f});
        }
    }
    return b.finish();
}

MeshData make_crate_plank() {
    MeshBuilder b;
    wood(b, plank_shade(kWoodLight, 3));
    // A plank snapped at one end: a ragged outline extruded through the plank's thickness.
    b.push(translate({0.0f, 0.011f, 0.0f}) * rotate_deg(90.0f, {1, 0, 0}));
    // Drawn flat in x and y, then laid down by the turn about x. Lifting it by 0.011, half the
    // thickness, rests its underside on y = 0.
    b.prism({{-0.17f, -0.05f},
             {0.1f, -0.05f},
             {0.13f, -0.02f},
             {0.17f, 0.0f},
             {0.12f, 0.02f},
             {0.14f, 0.05f},
             {-0.17f, 0.05f}},
            0.022f);
    b.pop();
    metal(b, kIron, 0.4f);
    // The nail starts 2 mm inside the plank, whose top is at 0.022, and sticks out above it.
    b.cylinder({-0.14f, 0.02f, 0.0f}, 0.004f, 0.02f, 6);
    return b.finish();
}

MeshData make_barrel() {
    MeshBuilder b;
    const float h = prop_size::kBarrelHeight;
    wood(b, kWood, 0.2f);
    std::vector<glm::vec2> staves;
    for (int i = 0; i <= 8; ++i) {
        const float y = h * static_cast<float>(i) / 8.0f;
        // A parabola that is 0 at both ends and 1 at mid-height, so the radius goes from 0.26 to
        // 0.31 and back; a quarter of the way up it is 0.75, giving 0.2975.
        const float bulge = 1.0f - 4.0f * (y / h - 0.5f) * (y / h - 0.5f);
        staves.push_back({0.26f + 0.05f * bulge, y});
    }
    b.lathe(staves, 20, glm::vec3(0), 20, 0.025f);
    wood(b, kWoodDark);
    // The top runs from rim to centre and the bottom from centre to rim, the direction one outline
    // would take up through the staves, which keeps the winding consistent.
    b.lathe({{0.255f, h - 0.015f}, {0.0f, h - 0.015f}}, 20);
    b.lathe({{0.0f, 0.015f}, {0.255f, 0.015f}}, 20);
    metal(b, kIron, 0.5f);
    for (float y : {0.07f, 0.28f, 0.6f, 0.81f}) {
        // The staves' curve again, 5 mm further out, so the hoops hug the bulge. Their heights are
        // fixed numbers, not fractions of h, so a new barrel height needs new ones.
        const float bulge = 1.0f - 4.0f * (y / h - 0.5f) * (y / h - 0.5f);
        const float r = 0.265f + 0.05f * bulge;
        b.lathe({{r, y - 0.025f}, {r + 0.004f, y}, {r, y + 0.025f}}, 20);
    }
    return b.finish();
}

MeshData make_shelf() {
    MeshBuilder b;
    const float w = prop_size::kShelfWidth, h = prop_size::kShelfHeight, d = prop_size::kShelfDepth,
                t = prop_size::kShelfBoard;
    wood(b, kWoodRed);
    b.box({-w * 0.5f + t * 0.5f, h * 0.5f, 0.0f}, {t, h, d});
    b.box({w * 0.5f - t * 0.5f, h * 0.5f, 0.0f}, {t, h, d});
    wood(b, kWoodDark);
    // The back panel closes the +z side and leaves the shelf open towards -z.
    b.box({0.0f, h * 0.5f, d * 0.5f - 0.01f}, {w - 2 * t, h, 0.02f});
    for (int i = 0; i < 4; ++i) {
        wood(b, plank_shade(kWood, static_cast<std::uint32_t>(i) + 5));
        // Boards sit at 0.02, 0.52, 1.02 and 1.52 whatever the shelf's height, so a change to
        // kShelfHeight does not spread them.
        const float y = 0.02f + 0.5f * static_cast<float>(i);
        b.box({0.0f, y, 0.0f}, {w - 2 * t, t, d});
        // A front lip on each board.
        wood(b, kWoodRed);
        // Reaches 20 mm above the board's top and 10 mm below its underside.
        b.box({0.0f, y + 0.005f, -d * 0.5f + 0.01f}, {w - 2 * t, t + 0.03f, 0.02f});
    }
    return b.finish();
}

MeshData make_table() {
    MeshBuilder b;
    const float w = prop_size::kTableWidth, d = prop_size::kTableDepth, h = prop_size::kTableHeight;
    for (int i = 0; i < 4; ++i) {
        wood(b, plank_shade(kWoodLight, static_cast<std::uint32_t>(i) + 11));
        // Centres of four equal strips across the depth, at -3/8, -1/8, 1/8 and 3/8 of d.
        const float z = -d * 0.5f + d * (static_cast<float>(i) + 0.5f) / 4.0f;
        b.box({0.0f, h - 0.03f, z}, {w, 0.06f, d / 4.0f - 0.006f});
    }
    wood(b, kWood);
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? 1.0f : -1.0f, z = (corner & 2) ? 1.0f : -1.0f;
        // The legs stop at h - 0.06, the underside of the top.
        b.box({x * (w * 0.5f - 0.08f), (h - 0.06f) * 0.5f, z * (d * 0.5f - 0.08f)},
              {0.07f, h - 0.06f, 0.07f});
    }
    wood(b, kWoodDark);
    // The rails lie in line with the legs, touch the underside of the top and run 15 mm into each
    // leg.
    b.box({0.0f, h - 0.1f, -d * 0.5f + 0.08f}, {w - 0.2f, 0.08f, 0.03f});
    b.box({0.0f, h - 0.1f, d * 0.5f - 0.08f}, {w - 0.2f, 0.08f, 0.03f});
    return b.finish();
}

}  // namespace br::render
