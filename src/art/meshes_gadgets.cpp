// Moving and special targets: turntable, launcher, round target, wooden letter, wooden figure.
#include <array>

#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"
#include "content/prop_kinds.hpp"

namespace br::render {

using namespace palette;

MeshData make_turntable() {
    MeshBuilder b;
    metal(b, kIron, 0.5f);
    b.frustum({0.0f, 0.0f, 0.0f}, 0.34f, 0.3f, 0.05f, 24);
    b.frustum({0.0f, 0.05f, 0.0f}, 0.12f, 0.09f, 0.25f, 20);
    // The disc: a painted rim around wooden boards, with a marker so the turning shows.
    matte(b, kRed, 0.35f);
    b.cylinder({0.0f, 0.3f, 0.0f}, prop_size::kTurntableRadius, 0.06f, 32);
    wood(b, kWoodLight);
    b.lathe({{0.56f, 0.361f}, {0.0f, 0.361f}}, 32);
    matte(b, kCream, 0.3f);
    for (int i = 0; i < 4; ++i) {
        b.push(rotate_deg(45.0f * static_cast<float>(i), {0, 1, 0}));
        b.box({0.0f, 0.362f, 0.0f}, {1.1f, 0.002f, 0.03f});
        b.pop();
    }
    metal(b, kBrass, 0.8f);
    b.cylinder({0.0f, 0.36f, 0.0f}, 0.06f, 0.012f, 16);
    return b.finish();
}

MeshData make_launcher() {
    MeshBuilder b;
    // A little wooden catapult on wheels, throwing along +z.
    wood(b, kWood);
    for (float x : {-0.2f, 0.2f}) b.box({x, 0.16f, 0.0f}, {0.07f, 0.07f, 0.8f});
    for (float z : {-0.32f, 0.32f}) b.box({0.0f, 0.16f, z}, {0.47f, 0.06f, 0.06f});
    wood(b, kWoodRed);
    for (float x : {-0.2f, 0.2f}) {
        tilted_box(b, {x, 0.38f, 0.08f}, {0.06f, 0.46f, 0.06f}, -12.0f, {1, 0, 0});
        tilted_box(b, {x, 0.34f, -0.12f}, {0.05f, 0.42f, 0.05f}, 30.0f, {1, 0, 0});
    }
    metal(b, kIron, 0.5f);
    x_cylinder(b, {0.0f, 0.55f, 0.04f}, 0.025f, 0.5f, 10);
    for (float z : {-0.28f, 0.28f}) {
        x_cylinder(b, {0.0f, 0.12f, z}, 0.02f, 0.56f, 8);
        for (float x : {-0.27f, 0.27f}) {
            wood(b, kWoodDark);
            x_cylinder(b, {x, 0.12f, z}, 0.12f, 0.05f, 16);
            metal(b, kIron, 0.4f);
            x_cylinder(b, {x, 0.12f, z}, 0.04f, 0.06f, 10);
        }
    }
    // The throwing arm, cocked back, with its cup.
    wood(b, kWoodLight);
    b.push(translate({0.0f, 0.55f, 0.04f}) * rotate_deg(-55.0f, {1, 0, 0}));
    b.box({0.0f, 0.0f, -0.2f}, {0.06f, 0.05f, 0.55f});
    metal(b, kIron, 0.6f);
    b.frustum({0.0f, 0.02f, -0.46f}, 0.05f, 0.085f, 0.06f, 16);
    b.pop();
    return b.finish();
}

MeshData make_target() {
    MeshBuilder b;
    const float center_y = prop_size::kTargetCentre, r = 0.3f;
    wood(b, kWoodDark);
    tilted_box(b, {-0.18f, 0.38f, 0.06f}, {0.04f, 0.85f, 0.04f}, 14.0f, {0, 0, 1});
    tilted_box(b, {0.18f, 0.38f, 0.06f}, {0.04f, 0.85f, 0.04f}, -14.0f, {0, 0, 1});
    tilted_box(b, {0.0f, 0.4f, 0.22f}, {0.04f, 0.9f, 0.04f}, -22.0f, {1, 0, 0});
    wood(b, kWood);
    b.push(translate({0.0f, center_y, 0.0f}) * rotate_deg(-90.0f, {1, 0, 0}));
    b.cylinder({0.0f, 0.0f, 0.0f}, r + 0.02f, 0.04f, 40);
    // Painted rings stacked towards the shooter (local +y is world -z here).
    const std::array<glm::vec4, 5> rings = {kCream, kRed, kCream, kRed, kCream};
    for (size_t i = 0; i < rings.size(); ++i) {
        matte(b, rings[i], 0.3f);
        const float ri = r * (1.0f - static_cast<float>(i) * 0.19f);
        const float y = 0.041f + 0.002f * static_cast<float>(i);
        b.lathe({{ri, y}, {0.0f, y}}, 28);  // a painted disc facing the shooter
    }
    matte(b, kRed, 0.3f);
    b.lathe({{r * 0.1f, 0.052f}, {0.0f, 0.052f}}, 16);
    b.pop();
    MeshData m = b.finish();
    // The origin goes under the middle of the footprint, stand included.
    const float mid_z = (m.bounds_min.z + m.bounds_max.z) * 0.5f;
    for (Vertex& v : m.vertices) v.pos.z -= mid_z;
    m.compute_bounds();
    return m;
}

MeshData make_wooden_letter() {
    MeshBuilder b;
    // A chunky capital A cut from planks, on a stake.
    const float t = 0.08f;
    wood(b, plank_shade(kWoodLight, 8));
    tilted_box(b, {-0.1f, 0.3f, 0.0f}, {0.11f, 0.5f, t}, -20.0f, {0, 0, 1});
    tilted_box(b, {0.1f, 0.3f, 0.0f}, {0.11f, 0.5f, t}, 20.0f, {0, 0, 1});
    wood(b, plank_shade(kWood, 9));
    b.box({0.0f, 0.26f, -0.005f}, {0.24f, 0.07f, t});
    b.box({0.0f, 0.53f, 0.0f}, {0.12f, 0.06f, t});
    wood(b, kWoodDark);
    b.box({0.0f, 0.04f, 0.0f}, {0.46f, 0.08f, 0.14f});
    return b.finish();
}

MeshData make_figure() {
    MeshBuilder b;
    // A jointed wooden figure on a stand, wearing a hat.
    wood(b, kWoodDark);
    b.cylinder({0.0f, 0.0f, 0.0f}, 0.25f, 0.05f, 20);
    wood(b, kWoodLight, 0.3f);
    for (float x : {-0.1f, 0.1f}) {
        b.frustum({x, 0.05f, 0.0f}, 0.05f, 0.065f, 0.8f, 10);
        b.sphere({x, 0.45f, 0.0f}, 0.06f, 8, 5);
    }
    b.frustum({0.0f, 0.82f, 0.0f}, 0.17f, 0.22f, 0.55f, 14);
    b.sphere({0.0f, 1.38f, 0.0f}, 0.05f, 8, 5);
    b.sphere({0.0f, 1.52f, 0.0f}, 0.12f, 12, 8);
    for (float x : {-1.0f, 1.0f}) {
        b.sphere({x * 0.25f, 1.32f, 0.0f}, 0.055f, 8, 5);
        b.push(translate({x * 0.25f, 1.32f, 0.0f}) * rotate_deg(-x * 165.0f, {0, 0, 1}));
        b.frustum({0.0f, 0.0f, 0.0f}, 0.045f, 0.04f, 0.55f, 8);
        b.pop();
    }
    matte(b, {0.32f, 0.2f, 0.12f, 1.0f}, 0.15f);
    b.cylinder({0.0f, 1.6f, 0.0f}, 0.2f, 0.015f, 24);
    b.frustum({0.0f, 1.6f, 0.0f}, 0.12f, 0.1f, 0.14f, 16);
    matte(b, kRed, 0.2f);
    b.cylinder({0.0f, 1.615f, 0.0f}, 0.123f, 0.025f, 16);
    return b.finish();
}

}  // namespace br::render
