// Glass and effect meshes: the bottle, its shards, the sparkle burst, the break's flash and glass
// dust, the muzzle flash, sand kicked up by a shot.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"

namespace br::render {

using namespace palette;

MeshData make_bottle() {
    MeshBuilder b;
    b.paint = Paint{{1.0f, 1.0f, 1.0f, 0.55f}, Material::Glass, 0.95f, 1.0f};
    // A beer-bottle profile: rounded heel, straight body, sloping shoulder, long neck, lip.
    const std::vector<glm::vec2> glass = {{0.0f, 0.0f},      {0.032f, 0.0f},    {0.038f, 0.01f},
                                          {0.038f, 0.150f},  {0.034f, 0.178f},  {0.024f, 0.208f},
                                          {0.0135f, 0.238f}, {0.0125f, 0.282f}, {0.0150f, 0.288f},
                                          {0.0120f, 0.300f}, {0.0090f, 0.300f}};
    // The profile starts on the axis, which closes the bottom, but ends at radius 0.009, which
    // leaves the mouth open.
    b.lathe(glass, 14);
    // A paper label around the body, only lightly coloured by the glass tint.
    b.paint = Paint{{0.98f, 0.94f, 0.82f, 1.0f}, Material::Matte, 0.25f, 0.15f};
    // Sits 0.8 mm outside the glass and must use the same 14 segments. The middle of a flat side
    // lies at cos(180/14 degrees), about 0.975 of the radius, which is 0.0378 here; with sides out
    // of step the glass corners at 0.038 would poke through.
    b.lathe({{0.0388f, 0.06f}, {0.0388f, 0.125f}}, 14);
    b.paint = Paint{{0.75f, 0.2f, 0.12f, 1.0f}, Material::Matte, 0.3f, 0.0f};
    b.lathe({{0.0393f, 0.082f}, {0.0393f, 0.103f}}, 14);
    // A foil band round the neck.
    b.paint = Paint{{0.95f, 0.8f, 0.35f, 1.0f}, Material::Metal, 0.8f, 0.0f};
    // Ten sides do not line up with the glass's fourteen, so the gap has to be wider. At the lower
    // edge the flats dip to 0.0142 * cos(18 degrees), about 0.0135, still outside the glass at
    // about 0.0131.
    b.lathe({{0.0142f, 0.255f}, {0.0137f, 0.275f}}, 10);
    return b.finish();
}

MeshData make_bottle_shard() {
    MeshBuilder b;
    b.paint = Paint{{1.0f, 1.0f, 1.0f, 0.6f}, Material::Glass, 0.95f, 1.0f};
    // A prism is thin along z; the quarter turn about x makes that 3 mm thickness vertical, so the
    // shard lies nearly flat.
    b.push(translate({0.0f, 0.0f, 0.0f}) * rotate_deg(90.0f, {1, 0, 0}));
    b.push(rotate_deg(10.0f, {0, 1, 0}));
    b.prism({{-0.02f, -0.012f},
             {0.004f, -0.02f},
             {0.022f, -0.004f},
             {0.01f, 0.018f},
             {-0.012f, 0.014f}},
            0.003f);
    b.pop();
    b.pop();
    MeshData m = b.finish();
    for (Vertex& v : m.vertices) v.pos.y += 0.0025f;  // rest on its face, above the origin
    // The vertices were moved after finish(), so the bounds have to be worked out again.
    m.compute_bounds();
    return m;
}

MeshData make_glass_burst() {
    MeshBuilder b;
    b.paint = Paint{{1.0f, 1.0f, 1.0f, 0.7f}, Material::Glow, 1.0f, 0.3f};
    // Long thin glints radiating from the centre, on a rough sphere of directions.
    for (std::uint32_t i = 0; i < 26; ++i) {
        // Picking the height u evenly in [-1, 1) and then an angle around y spreads directions
        // evenly over the sphere, without crowding at the poles. As |u| never exceeds 1, the
        // square root below stays real. jitter depends only on its index, so every build gives the
        // same burst.
        const float u = jitter(i * 3 + 1) * 2.0f - 1.0f;
        const float phi = jitter(i * 3 + 2) * glm::two_pi<float>();
        const float s = std::sqrt(1.0f - u * u);
        const glm::vec3 dir(s * std::cos(phi), u, s * std::sin(phi));
        // The cross product shrinks to zero when both vectors are parallel, and normalize would
        // then divide by zero. Directions within 0.9 of vertical therefore use the x axis instead.
        const glm::vec3 side = glm::normalize(
            glm::cross(dir, std::abs(u) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        const float len = 0.12f + 0.12f * jitter(i * 7 + 5);
        const glm::vec3 p0 = dir * 0.03f, p1 = dir * len, mid = dir * (len * 0.45f);
        const glm::vec4 hot{1.0f, 1.0f, 1.0f, 0.9f}, tip{0.85f, 0.95f, 1.0f, 0.0f};
        b.shaded_triangle({p0, mid + side * 0.012f, p1}, {hot, hot, tip});
        // The other half of the glint shares the edge p0 to p1. Its corners come in a different
        // order, so the colours are reordered too, keeping the transparent one on p1.
        b.shaded_triangle({p0, p1, mid - side * 0.012f}, {hot, tip, hot});
    }
    // A few chunky shards in the tint colour.
    b.paint = Paint{{1.0f, 1.0f, 1.0f, 0.55f}, Material::Glass, 0.95f, 1.0f};
    for (std::uint32_t i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        const glm::vec3 c(std::cos(a) * 0.09f, (jitter(i + 40) - 0.5f) * 0.12f,
                          std::sin(a) * 0.09f);
        // Each coordinate of c is at least -0.09, so adding 0.3 keeps the axis well away from zero
        // length before it is normalized.
        b.push(translate(c) * rotate_deg(jitter(i + 60) * 360.0f, glm::normalize(c + 0.3f)));
        b.prism({{-0.018f, -0.01f}, {0.016f, -0.014f}, {0.008f, 0.016f}}, 0.004f);
        b.pop();
    }
    return b.finish();
}

MeshData make_muzzle_flash() {
    MeshBuilder b;
    const glm::vec4 core{1.0f, 0.97f, 0.8f, 1.0f}, mid{1.0f, 0.72f, 0.25f, 0.8f};
    const glm::vec4 edge{1.0f, 0.4f, 0.08f, 0.0f};
    b.paint = Paint{core, Material::Glow, 0.0f, 1.0f};
    // A star facing the shooter, with long and short points.
    const int points = 10;
    // Each step covers 36 degrees: a wedge from the centre to a small ring, then a spike on its
    // outer edge. Step 0 spans 0 to 36 degrees with a long tip at 18. The count must stay even, or
    // the last and first spikes would both be long.
    for (int i = 0; i < points; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / points;
        const float a1 = a0 + glm::two_pi<float>() / points;
        const float r = (i % 2 == 0) ? 0.11f : 0.065f;
        const float am = (a0 + a1) * 0.5f;
        const glm::vec3 c(0.0f, 0.0f, 0.02f);
        const glm::vec3 p0 = c + glm::vec3(std::cos(a0), std::sin(a0), 0.0f) * 0.025f;
        const glm::vec3 p1 = c + glm::vec3(std::cos(a1), std::sin(a1), 0.0f) * 0.025f;
        const glm::vec3 tip = c + glm::vec3(std::cos(am), std::sin(am), 0.0f) * r;
        b.shaded_triangle({c, p0, p1}, {core, mid, mid});
        b.shaded_triangle({p0, tip, p1}, {mid, edge, mid});
    }
    // Crossed flame blades along the barrel.
    for (int k = 0; k < 3; ++k) {
        // Half a turn is enough, because each blade reaches to both sides of the axis: 0, 60 and
        // 120 degrees give six evenly spaced edges.
        const float a = glm::pi<float>() * static_cast<float>(k) / 3.0f;
        const glm::vec3 side(std::cos(a) * 0.035f, std::sin(a) * 0.035f, 0.0f);
        const glm::vec3 base(0.0f), tip(0.0f, 0.0f, 0.26f), waist(0.0f, 0.0f, 0.09f);
        b.shaded_triangle({base, waist + side, tip}, {core, mid, edge});
        b.shaded_triangle({base, tip, waist - side}, {core, edge, mid});
    }
    return b.finish();
}

// Sand kicked up where a shot lands, out of the surface along +z (the hit's normal): a cluster of
// soft balls and a few grains thrown further.
MeshData make_impact_puff() {
    MeshBuilder b;
    // Darker than the sand it rises from, as a shaded cloud is, or it would not show on it.
    b.paint = Paint{{0.62f, 0.49f, 0.34f, 0.8f}, Material::Dust, 0.0f, 1.0f};
    for (std::uint32_t i = 0; i < 9; ++i) {
        const glm::vec3 c((jitter(i * 5) - 0.5f) * 0.16f, (jitter(i * 5 + 1) - 0.5f) * 0.16f,
                          jitter(i * 5 + 2) * 0.12f);
        b.sphere(c, 0.05f + 0.045f * jitter(i * 5 + 3), 7, 4);
    }
    b.paint = Paint{{0.42f, 0.32f, 0.22f, 0.95f}, Material::Dust, 0.0f, 1.0f};
    for (std::uint32_t i = 0; i < 5; ++i) {
        const float a = glm::two_pi<float>() * jitter(i + 90);
        const glm::vec3 c(std::cos(a) * 0.1f, std::sin(a) * 0.1f, 0.12f + 0.1f * jitter(i + 95));
        b.sphere(c, 0.018f, 5, 3);
    }
    return b.finish();
}

// The instant of a break: a white-hot star with a soft core, gone in a few frames.
MeshData make_break_flash() {
    MeshBuilder b;
    const glm::vec4 core{1.0f, 1.0f, 0.95f, 1.0f}, edge{1.0f, 0.95f, 0.8f, 0.0f};
    b.paint = Paint{core, Material::Glow, 0.0f, 0.2f};
    b.sphere(glm::vec3(0.0f, 0.15f, 0.0f), 0.07f, 10, 6);
    for (std::uint32_t i = 0; i < 12; ++i) {
        const float u = jitter(i * 3 + 7) * 2.0f - 1.0f;
        const float phi = jitter(i * 3 + 8) * glm::two_pi<float>();
        const float s = std::sqrt(1.0f - u * u);
        const glm::vec3 dir(s * std::cos(phi), u, s * std::sin(phi));
        const glm::vec3 side = glm::normalize(
            glm::cross(dir, std::abs(u) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        const glm::vec3 c(0.0f, 0.15f, 0.0f), tip = c + dir * (0.18f + 0.1f * jitter(i + 30));
        b.shaded_triangle({c + side * 0.03f, tip, c - side * 0.03f}, {core, edge, core});
    }
    return b.finish();
}

// Powdered glass hanging where the shot broke the bottle: pale, faintly blue and lit from within
// by the sun it scatters, so it reads as glass and not as sand; out of the glass along +z.
MeshData make_glass_dust() {
    MeshBuilder b;
    b.paint = Paint{{0.88f, 0.94f, 1.0f, 0.45f}, Material::Glow, 0.0f, 0.3f};
    for (std::uint32_t i = 0; i < 8; ++i) {
        const glm::vec3 c((jitter(i * 7 + 3) - 0.5f) * 0.18f, (jitter(i * 7 + 4) - 0.4f) * 0.2f,
                          jitter(i * 7 + 5) * 0.1f);
        b.sphere(c, 0.035f + 0.035f * jitter(i * 7 + 6), 7, 4);
    }
    return b.finish();
}

}  // namespace br::render
