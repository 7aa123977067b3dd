// Builds triangle meshes in code from primitives: boxes, cylinders, cones, spheres, lathes, prisms.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/mesh_data.hpp"

namespace br::render {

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
