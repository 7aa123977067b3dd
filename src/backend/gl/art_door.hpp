// What the back end draws by name but does not make: meshes, the ground and sprites. Declared
// here and defined by the game's art (src/art/mesh_catalog.cpp, meshes_ground.cpp, sprites.cpp),
// so the back end includes nothing of the art and the art builds on the back end's plain types.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/mesh_data.hpp"
#include "backend/gl/ui_batch.hpp"

namespace br::render {

// The mesh for a name; nullopt for a name the art does not know.
std::optional<BuiltMesh> build_mesh(const std::string& name);
// A coarser mesh for a name, drawn where the mesh covers few pixels; nullopt for a name with none.
std::optional<BuiltMesh> build_far_mesh(const std::string& name);
// Every name build_mesh knows.
const std::vector<std::string>& mesh_names();
// Rings of sand round the camera, fine near it, coarse far out: the fog and shadow coordinates
// are worked out per vertex, which needs vertices where they change.
BuiltMesh ground_mesh();

// Draws a named sprite filling the rectangle; false for names the art does not know.
bool draw_sprite(UiBatch& batch, const std::string& name, glm::vec2 center, glm::vec2 size,
                 float corner);

}  // namespace br::render
