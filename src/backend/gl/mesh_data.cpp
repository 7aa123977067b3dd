// Bounds of a mesh's vertices.
#include "backend/gl/mesh_data.hpp"

namespace br::render {

void MeshData::compute_bounds() {
    if (vertices.empty()) return;
    bounds_min = bounds_max = vertices.front().pos;
    for (const Vertex& v : vertices) {
        bounds_min = glm::min(bounds_min, v.pos);
        bounds_max = glm::max(bounds_max, v.pos);
    }
}

}  // namespace br::render
