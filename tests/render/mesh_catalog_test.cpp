// The meshes made in code: well-formed, wound outwards, at the agreed origin, roughly real size.
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/mesh_catalog.hpp"

namespace br::render {
namespace {

// Builds meshes by name and checks the geometry, bounds and blend mode that come back, without
// drawing anything. This first test walks mesh_names(), so a newly listed mesh is covered at once;
// the others name their meshes, and a new one has to be added there by hand. Size and origin are
// judged from the bounds stored in MeshData, not from the vertices.
TEST(MeshCatalog, EveryMeshIsWellFormedAndWoundOutwards) {
    for (const std::string& name : mesh_names()) {
        SCOPED_TRACE(name);
        const std::optional<BuiltMesh> built = build_mesh(name);
        ASSERT_TRUE(built.has_value());
        const MeshData& m = built->data;
        ASSERT_FALSE(m.indices.empty());
        // The loop below reads t + 1 and t + 2, so a count that is not a multiple of three would
        // run past the end.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Counted and reported once per mesh rather than once per triangle. A triangle with no
        // area counts as well, because its cross product is zero and the test is <= 0.
        int inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            // Checked before the vertices are fetched, since a bad index would read outside the
            // array. ASSERT leaves the test at the first one.
            ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}),
                      m.vertices.size());
            const Vertex& a = m.vertices[m.indices[t]];
            const Vertex& b = m.vertices[m.indices[t + 1]];
            const Vertex& c = m.vertices[m.indices[t + 2]];
            // Culling keeps faces whose winding agrees with their normals.
            if (glm::dot(glm::cross(b.pos - a.pos, c.pos - a.pos),
                         a.normal + b.normal + c.normal) <= 0)
                ++inward;
        }
        EXPECT_EQ(inward, 0);
        for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
}

// Extents a mesh must have: height range, and where its origin sits.
struct Expect {
    const char* name;
    // Both ends are allowed, give or take 1e-3. Equal ends ask for an exact height, as for the box
    // (1) and the plane (0).
    float min_h, max_h;
    // True means the lowest point is near y = 0 with x and z centred, so a mesh placed at a point
    // on the ground stands on it. False means centred on the origin in y and z too, except for the
    // saloon, which is held only to its height and its x centre.
    bool bottom_centred;
};

TEST(MeshCatalog, SizesAndOriginsMatchTheScenes) {
    const Expect table[] = {
        {"bottle", 0.28f, 0.32f, true},     {"crate", 0.48f, 0.53f, true},
        {"barrel", 0.8f, 1.0f, true},       {"table", 0.7f, 0.9f, true},
        {"shelf", 1.4f, 1.8f, true},        {"stage", 0.25f, 0.35f, true},
        {"fence", 1.0f, 1.3f, true},        {"cactus", 1.8f, 3.0f, true},
        {"turntable", 0.3f, 0.45f, true},   {"target", 0.9f, 1.3f, true},
        {"figure", 1.5f, 1.9f, true},       {"wooden_letter", 0.4f, 0.8f, true},
        {"launcher", 0.5f, 1.2f, true},     {"rock", 0.4f, 1.2f, true},
        {"crate_plank", 0.01f, 0.1f, true}, {"bottle_shard", 0.001f, 0.05f, true},
        {"saloon", 5.0f, 8.0f, false},      {"box", 1.0f, 1.0f, false},
        {"sphere", 1.0f, 1.0f, false},      {"cylinder", 1.0f, 1.0f, false},
        {"capsule", 2.0f, 2.0f, false},     {"plane", 0.0f, 0.0f, false},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        const MeshData m = build_mesh(e.name)->data;
        const glm::vec3 size = m.bounds_max - m.bounds_min;
        const glm::vec3 mid = (m.bounds_max + m.bounds_min) * 0.5f;
        EXPECT_GE(size.y, e.min_h - 1e-3f);
        EXPECT_LE(size.y, e.max_h + 1e-3f);
        // The slack grows with the mesh: one 1 m wide may sit 0.11 m off centre. The fixed 0.01
        // keeps very thin meshes from needing an almost exact zero.
        EXPECT_NEAR(mid.x, 0.0f, 0.1f * size.x + 0.01f);
        if (e.bottom_centred) {
            EXPECT_NEAR(m.bounds_min.y, 0.0f, 0.07f);  // rocks sit a little in the sand
            EXPECT_NEAR(mid.z, 0.0f, 0.15f * size.z + 0.01f);
        } else if (std::string(e.name) != "saloon") {
            EXPECT_NEAR(mid.y, 0.0f, 1e-3f);
            EXPECT_NEAR(mid.z, 0.0f, 1e-3f);
        }
    }
}

// With a base of 1, a scale of 3 makes a mesh 3 m across. Height is left out because the capsule
// is 2 tall and the plane is flat.
TEST(MeshCatalog, UnitPrimitivesAreOneMetreAcross) {
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane"}) {
        SCOPED_TRACE(name);
        const MeshData m = build_mesh(name)->data;
        EXPECT_NEAR(m.bounds_max.x - m.bounds_min.x, 1.0f, 1e-3f);
        EXPECT_NEAR(m.bounds_max.z - m.bounds_min.z, 1.0f, 1e-2f);
    }
}

// The grip is tested only through the bounds: part of the gun must lie below y = 0 and it must
// reach more than 0.1 along +z. The width limit follows the length, so a gun 0.4 long must be
// under 0.1 wide.
TEST(MeshCatalog, GunsHaveTheGripAtTheOriginAndTheBarrelAlongZ) {
    for (const char* name : {"gun_pistol", "gun_heavy_pistol", "gun_pump", "gun_rifle"}) {
        SCOPED_TRACE(name);
        const MeshData m = build_mesh(name)->data;
        const float length = m.bounds_max.z - m.bounds_min.z;
        EXPECT_GE(length, 0.2f);
        EXPECT_LE(length, 1.0f);
        EXPECT_GT(m.bounds_max.z, 0.1f);                             // the barrel reaches forward
        EXPECT_LT(m.bounds_max.x - m.bounds_min.x, 0.25f * length);  // narrow across
        EXPECT_LT(m.bounds_min.y, 0.0f);                             // the grip hangs below
    }
    const auto length = [](const char* name) {
        const MeshData m = build_mesh(name)->data;
        return m.bounds_max.z - m.bounds_min.z;
    };
    // The order is pistol, heavy pistol, pump; the rifle is not compared.
    EXPECT_LT(length("gun_pistol"), length("gun_heavy_pistol"));
    EXPECT_LT(length("gun_heavy_pistol"), length("gun_pump"));
}

TEST(MeshCatalog, GlassAndEffectsBlendAfterTheOpaqueScene) {
    EXPECT_EQ(build_mesh("bottle")->blend, Blend::Glass);
    EXPECT_EQ(build_mesh("bottle_shard")->blend, Blend::Glass);
    EXPECT_EQ(build_mesh("glass_burst")->blend, Blend::Glass);
    EXPECT_EQ(build_mesh("muzzle_flash")->blend, Blend::Additive);
    EXPECT_EQ(build_mesh("impact_puff")->blend, Blend::Soft);
    EXPECT_EQ(build_mesh("break_flash")->blend, Blend::Additive);
    EXPECT_EQ(build_mesh("glass_dust")->blend, Blend::Soft);
    EXPECT_EQ(build_mesh("crate")->blend, Blend::Opaque);
    EXPECT_FALSE(build_mesh("no_such_mesh").has_value());
    // A superset, so meshes can be added to the catalogue without touching this test.
    EXPECT_THAT(mesh_names(),
                ::testing::IsSupersetOf({"bottle", "crate", "saloon", "gun_rifle", "plane"}));
}

}  // namespace
}  // namespace br::render
