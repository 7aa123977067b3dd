// Builds triangle meshes in code from primitives: boxes, cylinders, cones, spheres, lathes, prisms.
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

// The colour and surface the next primitives get.
struct Paint {
    glm::vec4 color{1.0f};
    Material material = Material::Matte;
    float gloss = 0.2f;
    float tint = 1.0f;  // 0: keeps its own colour whatever the instance colour (labels, corks)
    glm::vec3 grain{0.0f, 1.0f,
                    0.0f};  // wood fibre direction before the transform (boxes: their long side)
};

class MeshBuilder {
public:
    Paint paint;

    // Transforms apply to everything added until the matching pop.
    void push(const glm::mat4& transform);
    void pop();

    void box(glm::vec3 center, glm::vec3 size);
    // A frustum along +y from `base`; radii may be 0 (a cone). Caps where the radius is > 0.
    void frustum(glm::vec3 base, float r_bottom, float r_top, float height, int segments);
    void cylinder(glm::vec3 base, float radius, float height, int segments) {
        frustum(base, radius, radius, height, segments);
    }
    void sphere(glm::vec3 center, float radius, int segments, int rings);
    // Revolves (radius, y) points around the y axis; smooth normals along the profile. `ridges`
    // vertical grooves of relative depth `ridge_depth` flute the surface (a cactus, a ribbed grip).
    void lathe(const std::vector<glm::vec2>& profile, int segments, glm::vec3 base = glm::vec3(0),
               int ridges = 0, float ridge_depth = 0.0f);
    // A convex polygon in the xy plane extruded from z = -depth/2 to +depth/2.
    void prism(const std::vector<glm::vec2>& polygon, float depth);
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);  // one-sided, normal from the winding
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // A two-sided triangle with its own colour per corner (flames, sparkles).
    void shaded_triangle(const glm::vec3 (&p)[3], const glm::vec4 (&colors)[3]);

    MeshData finish();

private:
    // Adds a vertex in model space and returns its index.
    std::uint32_t vertex(glm::vec3 pos, glm::vec3 normal);
    // Emits a triangle whose winding agrees with its vertex normals.
    void face(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<glm::mat4> stack_{glm::mat4(1.0f)};
    MeshData mesh_;
};

}  // namespace br::render
