// Mesh upload: one vertex buffer and one index buffer per mesh, in a vertex array.
#include "backend/gl/mesh_cache.hpp"

#include <array>
#include <cstddef>

namespace br::render {

MeshCache::~MeshCache() {
    // Both maps own their GL objects, while GpuMesh::far only points into the second. The GL
    // context must still be current here.
    for (auto* meshes : {&meshes_, &far_meshes_}) {
        for (auto& [name, m] : *meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    }
}

namespace {

// Sorts vertices into eight boxes around the middle of the mesh's bounds, which must already be
// computed. Each axis adds a bit: with the centre at 0, a vertex at (1, -1, 2) goes to 1 + 0 + 4 =
// 5. A coordinate exactly on the centre counts as the low side.
std::vector<std::pair<glm::vec3, glm::vec3>> octant_bounds(const MeshData& data) {
    const glm::vec3 centre = (data.bounds_min + data.bounds_max) * 0.5f;
    std::array<std::pair<glm::vec3, glm::vec3>, 8> boxes;
    std::array<bool, 8> used{};
    for (const Vertex& v : data.vertices) {
        const int octant = (v.pos.x > centre.x ? 1 : 0) | (v.pos.y > centre.y ? 2 : 0) |
                           (v.pos.z > centre.z ? 4 : 0);
        auto& [lo, hi] = boxes[octant];
        // The first vertex of an octant sets its box; growing from the default value could stretch
        // the box to the origin.
        lo = used[octant] ? glm::min(lo, v.pos) : v.pos;
        hi = used[octant] ? glm::max(hi, v.pos) : v.pos;
        used[octant] = true;
    }
    std::vector<std::pair<glm::vec3, glm::vec3>> held;
    for (int i = 0; i < 8; ++i)
        if (used[i]) held.push_back(boxes[i]);
    return held;
}

}  // namespace

GpuMesh MeshCache::upload(const BuiltMesh& built) {
    GpuMesh m;
    m.blend = built.blend;
    m.casts_shadow = built.casts_shadow;
    // One glossy or metal vertex makes the whole mesh shiny. The material is stored as a float, so
    // adding 0.5 before the cut rounds it: 1.9 and 2.1 both give 2, Metal.
    for (const Vertex& v : built.data.vertices) {
        m.shiny = m.shiny || v.surface.y >= 0.5f ||
                  static_cast<int>(v.surface.x + 0.5f) == static_cast<int>(Material::Metal);
    }
    m.bounds_min = built.data.bounds_min;
    m.bounds_max = built.data.bounds_max;
    m.octant_bounds = octant_bounds(built.data);
    m.index_count = static_cast<GLsizei>(built.data.indices.size());
    glGenVertexArrays(1, &m.vao);
    // The vertex array stays bound through all that follows, as it records the attribute pointers
    // and the index buffer binding. Each pointer takes its data from the GL_ARRAY_BUFFER bound at
    // that moment.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(built.data.vertices.size() * sizeof(Vertex)),
                 built.data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(built.data.indices.size() * sizeof(std::uint32_t)),
                 built.data.indices.data(), GL_STATIC_DRAW);
    const auto attrib = [](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, pos));
    attrib(1, 3, offsetof(Vertex, normal));
    attrib(2, 4, offsetof(Vertex, color));
    attrib(3, 3, offsetof(Vertex, surface));
    attrib(4, 3, offsetof(Vertex, grain));
    // Unbound so that a later index buffer binding can't replace the one recorded in this mesh.
    glBindVertexArray(0);
    return m;
}

// The name then resolves in get() without build_mesh() being asked. Pointers into a std::map stay
// valid as other meshes are added.
const GpuMesh* MeshCache::put(const std::string& name, const BuiltMesh& built) {
    return &(meshes_[name] = upload(built));
}

const GpuMesh* MeshCache::get(const std::string& name) {
    if (const auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    if (unknown_.count(name)) return nullptr;
    std::optional<BuiltMesh> built = build_mesh(name);
    if (!built) {
        // Remembered so that later frames neither try the build again nor repeat the log line.
        unknown_[name] = true;
        if (log_) log_("render: no mesh named \"" + name + "\"; not drawn");
        return nullptr;
    }
    GpuMesh& mesh = meshes_[name] = upload(*built);
    // The far mesh is looked for only here, when the mesh itself is first built. It lives in its
    // own map, so get() never returns it by name.
    if (const std::optional<BuiltMesh> far = build_far_mesh(name))
        mesh.far = &(far_meshes_[name] = upload(*far));
    return &mesh;
}

}  // namespace br::render
