// The range itself and its surroundings: stage floor, fence, cactus, rock.
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

#include "art/mesh_catalog.hpp"
#include "art/mesh_palette.hpp"

namespace br::render {

using namespace palette;

// Builds the outdoor pieces, each as its own mesh resting on or near y = 0. The stage, fence and
// cactus are put together from builder shapes, with paint and pushed transforms applying to
// whatever is added next. The rock goes further: it takes a finished sphere, moves its vertices,
// then rebuilds it as separate flat triangles. Shades and bumps come from fixed seeds, so a mesh
// comes out the same on each run.
MeshData make_stage() {
    MeshBuilder b;
    const float w = 4.0f, d = 3.0f, h = 0.3f;
    wood(b, kWoodDark);
    b.box({0.0f, (h - 0.04f) * 0.5f, 0.0f}, {w - 0.1f, h - 0.04f, d - 0.1f});
    // Floor boards running away from the shooter, each a slightly different shade.
    const int boards = 20;
    const float bw = w / static_cast<float>(boards);
    for (int i = 0; i < boards; ++i) {
        wood(b, plank_shade(kWoodLight, static_cast<std::uint32_t>(i) * 3 + 1, 0.09f), 0.2f);
        const float x = -w * 0.5f + bw * (static_cast<float>(i) + 0.5f);
        // The board is 0.04 thick and centred at h - 0.02, so its top is exactly h. Boards are 0.2
        // apart and 0.188 wide, which leaves a 12 mm gap over the dark base.
        b.box({x, h - 0.02f, 0.0f}, {bw - 0.012f, 0.04f, d});
    }
    // Trim boards round the edge.
    wood(b, kWoodRed);
    // Trim runs from the ground to 0.26, the underside of the boards. The front and back pieces
    // are 0.08 longer to cover the ends of the side pieces.
    b.box({0.0f, h * 0.5f - 0.02f, -d * 0.5f - 0.02f}, {w + 0.08f, h - 0.04f, 0.04f});
    b.box({0.0f, h * 0.5f - 0.02f, d * 0.5f + 0.02f}, {w + 0.08f, h - 0.04f, 0.04f});
    b.box({-w * 0.5f - 0.02f, h * 0.5f - 0.02f, 0.0f}, {0.04f, h - 0.04f, d});
    b.box({w * 0.5f + 0.02f, h * 0.5f - 0.02f, 0.0f}, {0.04f, h - 0.04f, d});
    return b.finish();
}

MeshData make_fence() {
    MeshBuilder b;
    for (float x : {-0.95f, 0.95f}) {
        // Adding 20 keeps the value positive before the cast, as converting a negative float to
        // unsigned is undefined; the posts get seeds 10 and 29.
        wood(b, plank_shade(kWood, static_cast<std::uint32_t>(x * 10.0f + 20.0f)));
        b.box({x, 0.55f, 0.0f}, {0.1f, 1.1f, 0.1f});
        b.push(translate({x, 1.1f, 0.0f}) * rotate_deg(45.0f, {0, 1, 0}));
        // Four segments and a top radius of 0 make a pyramid. Turned 45 degrees, its base has a
        // half-width of 0.07 x 0.707, about 0.0495, matching the 0.05 of the post.
        b.frustum({0.0f, 0.0f, 0.0f}, 0.07f, 0.0f, 0.07f, 4);
        b.pop();
    }
    for (int i = 0; i < 3; ++i) {
        wood(b, plank_shade(kWoodLight, static_cast<std::uint32_t>(i) + 70));
        const float y = 0.28f + 0.3f * static_cast<float>(i);
        tilted_box(b, {0.0f, y, -0.07f}, {2.0f, 0.11f, 0.035f}, (i == 1) ? 1.5f : -1.0f, {0, 0, 1});
    }
    return b.finish();
}

namespace {

// A rounded ribbed column: a saguaro trunk or arm, `h` high from `base`.
void cactus_column(MeshBuilder& b, glm::vec3 base, float r, float h, int segments) {
    std::vector<glm::vec2> profile;
    profile.push_back({r * 0.85f, 0.0f});
    profile.push_back({r, h * 0.1f});
    // The dome starts one radius below the top, so h must be comfortably larger than r or the
    // profile would double back. The base is left open and needs to be hidden in the ground or
    // another part.
    profile.push_back({r, h - r});
    for (int i = 1; i <= 4; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 4.0f;
        profile.push_back({r * std::cos(a), h - r + r * std::sin(a)});
    }
    // Half as many ribs as segments gives each rib two segments, so pass an even count.
    b.lathe(profile, segments, base, segments / 2, 0.16f);
}

}  // namespace

MeshData make_cactus() {
    MeshBuilder b;
    b.paint = Paint{{0.36f, 0.62f, 0.27f, 1.0f}, Material::Matte, 0.35f, 1.0f};
    cactus_column(b, {0.0f, 0.0f, 0.0f}, 0.17f, 2.2f, 16);
    for (float side : {-1.0f, 1.0f}) {
        const float y = side < 0 ? 0.8f : 1.1f, reach = 0.42f;
        // Elbow: a short horizontal piece, then the arm turning upwards.
        b.push(translate({side * 0.05f, y, 0.0f}) * rotate_deg(-side * 90.0f, {0, 0, 1}));
        // Starts at x = 0.05 from the axis, inside the trunk's 0.17 radius, which hides the open
        // base.
        cactus_column(b, {0.0f, 0.0f, 0.0f}, 0.1f, reach, 12);
        b.pop();
        // The upright arm begins 0.08 below the elbow's axis, still within its 0.1 radius, so the
        // two merge.
        cactus_column(b, {side * (reach - 0.02f), y - 0.08f, 0.0f}, 0.1f, side < 0 ? 0.75f : 0.6f,
                      12);
    }
    b.paint = Paint{{1.0f, 0.45f, 0.6f, 1.0f}, Material::Matte, 0.3f, 0.0f};
    b.sphere({0.05f, 2.19f, -0.05f}, 0.04f, 8, 5);
    b.paint.color = {1.0f, 0.85f, 0.3f, 1.0f};
    b.sphere({-0.06f, 2.17f, 0.03f}, 0.035f, 8, 5);
    return b.finish();
}

MeshData make_rock() {
    MeshBuilder b;
    b.paint = Paint{{0.76f, 0.52f, 0.38f, 1.0f}, Material::Matte, 0.1f, 1.0f};
    b.sphere({0.0f, 0.0f, 0.0f}, 0.5f, 11, 7);
    MeshData m = b.finish();
    // Bumps keyed by position so seam vertices move together, then flat facets.
    std::map<std::tuple<int, int, int>, float> bumps;
    for (Vertex& v : m.vertices) {
        // Rounding to thousandths lets vertices that share a place but not an index find the same
        // entry. The key must be taken before the vertex moves.
        const auto key = std::make_tuple(static_cast<int>(std::lround(v.pos.x * 1000)),
                                         static_cast<int>(std::lround(v.pos.y * 1000)),
                                         static_cast<int>(std::lround(v.pos.z * 1000)));
        auto [it, fresh] = bumps.try_emplace(key, 0.0f);
        // The size already counts the new entry, so the first seed is 13. Vertex order therefore
        // decides the rock's shape.
        if (fresh) it->second = 0.8f + 0.4f * jitter(static_cast<std::uint32_t>(bumps.size()) * 13);
        v.pos *= it->second;
        v.pos = glm::vec3(v.pos.x * 1.7f, v.pos.y * 1.1f, v.pos.z * 1.3f);
    }
    MeshData flat;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // Copies, not references: each triangle needs its own corners to carry its own normal and
        // shade.
        Vertex a = m.vertices[m.indices[i]], c = m.vertices[m.indices[i + 1]];
        Vertex d = m.vertices[m.indices[i + 2]];
        const glm::vec3 n = glm::cross(c.pos - a.pos, d.pos - a.pos);
        // Triangles squeezed to nothing, as at a sphere's poles, have no direction to normalise
        // and are dropped.
        if (glm::length(n) < 1e-9f) continue;
        a.normal = c.normal = d.normal = glm::normalize(n);
        const float shade = 0.9f + 0.2f * jitter(static_cast<std::uint32_t>(i));
        for (Vertex* v : {&a, &c, &d}) {
            v->color = glm::vec4(glm::vec3(v->color) * shade, 1.0f);
            // Taken before the vertex is added, so the size is the index it will get.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back(*v);
        }
    }
    flat.compute_bounds();
    // Needs the bounds just computed: subtracting the minimum plus 0.06 leaves the lowest point at
    // -0.06. The shift makes those bounds stale, hence the second pass.
    for (Vertex& v : flat.vertices) v.pos.y -= flat.bounds_min.y + 0.06f;  // sunk into the sand
    flat.compute_bounds();
    return flat;
}

}  // namespace br::render
