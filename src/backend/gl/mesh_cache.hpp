// Meshes uploaded to the GPU once, on first use, and kept by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/gl/art_door.hpp"
#include "backend/gl/gl.hpp"
#include "backend/gl/mesh_data.hpp"

namespace br::render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
    Blend blend = Blend::Opaque;
    bool casts_shadow = true;
    bool shiny = false;  // metal or glossy paint: lit per pixel
    glm::vec3 bounds_min{0.0f}, bounds_max{0.0f};
    // The vertices' own bounds in each octant of the mesh's bounds that holds any (min, max): on
    // the screen their corners hug an L-shaped gun far closer than the corners of its one box.
    std::vector<std::pair<glm::vec3, glm::vec3>> octant_bounds;
    const GpuMesh* far = nullptr;  // fewer triangles, for where it covers few pixels; or none
};

class MeshCache {
public:
    explicit MeshCache(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh for a name, built and uploaded on first use (with its far mesh, if the art has
    // one); nullptr (logged once) when unknown.
    const GpuMesh* get(const std::string& name);
    // Uploads raw mesh data under a name of the renderer's own (the ground).
    const GpuMesh* put(const std::string& name, const BuiltMesh& built);

private:
    static GpuMesh upload(const BuiltMesh& built);

    std::map<std::string, GpuMesh> meshes_;
    std::map<std::string, GpuMesh> far_meshes_;  // by the name of the mesh they stand for
    std::map<std::string, bool> unknown_;
    std::function<void(const std::string&)> log_;
};

}  // namespace br::render
