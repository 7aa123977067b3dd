// A triangle mesh as the back end uploads and draws it: vertices, indices, bounds and how it is
// blended. Plain data; whoever makes meshes (the game's art) fills it in.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace br::render {

// How the mesh shader treats a surface (Vertex::surface.x).
enum class Material : int {
    Matte = 0,
    Wood = 1,
    Metal = 2,
    Glass = 3,
    Glow = 4,
    Sand = 5,
    Dust = 6
};

struct Vertex {
    glm::vec3 pos{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // albedo, alpha = opacity
    glm::vec3 surface{
        0.0f};  // x: Material, y: gloss 0..1, z: how much the instance colour tints it
    glm::vec3 grain{0.0f, 1.0f, 0.0f};  // the way wood fibres run, in model space
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 bounds_min{0.0f}, bounds_max{0.0f};
    void compute_bounds();
};

// How a mesh is blended: opaque ones first, then the rest sorted back to front.
enum class Blend { Opaque, Glass, Additive, Soft };

struct BuiltMesh {
    Blend blend = Blend::Opaque;
    bool casts_shadow = true;
    MeshData data;
};

}  // namespace br::render
