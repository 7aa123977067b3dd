// The sand the 3D view stands on.
#include <cmath>
#include <iterator>

#include "art/mesh_builder.hpp"
#include "backend/gl/art_door.hpp"

namespace br::render {

// Lays a flat disc at y = 0, centred on the origin, as 10 rings of 32 quads that widen outwards,
// so detail gathers near the middle.
BuiltMesh ground_mesh() {
    MeshBuilder b;
    b.paint = Paint{{1, 1, 1, 1}, Material::Sand, 0.05f, 0.0f};
    const float rings[] = {0.0f,   6.0f,   14.0f,  25.0f,  40.0f, 65.0f,
                           100.0f, 160.0f, 260.0f, 420.0f, 700.0f};
    const int segments = 32;
    for (size_t r = 0; r + 1 < std::size(rings); ++r) {
        for (int s = 0; s < segments; ++s) {
            const float a0 = 6.2831853f * static_cast<float>(s) / segments;
            const float a1 = 6.2831853f * static_cast<float>(s + 1) / segments;
            const auto at = [](float radius, float a) {
                return glm::vec3(radius * std::cos(a), 0.0f, radius * std::sin(a));
            };
            // Corners run counterclockwise seen from above: at angle 0 the edges go +z then +x,
            // whose cross product is +y. In the first ring, radius 0 collapses the two inner
            // corners into one point.
            b.quad(at(rings[r], a0), at(rings[r], a1), at(rings[r + 1], a1), at(rings[r + 1], a0));
        }
    }
    MeshData data = b.finish();
    for (Vertex& v : data.vertices) v.normal = glm::vec3(0, 1, 0);
    return BuiltMesh{Blend::Opaque, false, std::move(data)};
}

}  // namespace br::render
