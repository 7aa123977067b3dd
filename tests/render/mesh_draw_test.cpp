// Every named mesh, drawn alone in front of the camera, shows up on screen.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/demo_frame.hpp"
#include "art/mesh_catalog.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// A camera that frames the mesh's bounds from the front left, a little above.
Frame close_up(const std::string& name, const MeshData& mesh) {
    Frame f;
    const glm::vec3 lift(0.0f, 1.0f, 0.0f);  // keep small meshes above the ground
    const glm::vec3 center = (mesh.bounds_min + mesh.bounds_max) * 0.5f + lift;
    const float radius = glm::length(mesh.bounds_max - mesh.bounds_min) * 0.5f;
    const glm::vec3 dir = glm::normalize(glm::vec3(0.45f, -0.3f, 1.0f));
    f.camera.fov_deg = 40.0f;
    f.camera.position = center - dir * (radius / std::tan(glm::radians(13.0f)));
    f.camera.rotation = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
    f.meshes.push_back(place(name, lift));
    return f;
}

TEST_F(WindowTest, EveryMeshIsVisible) {
    for (const std::string& name : mesh_names()) {
        SCOPED_TRACE(name);
        const MeshData mesh = build_mesh(name)->data;
        Frame with = close_up(name, mesh);
        Frame without = with;
        without.meshes.clear();
        const Image a = render(with, "mesh_" + name);
        const Image b = render(without, "");
        // At least a few percent of the view changes.
        EXPECT_GT(changed_pixels(a, b, {540, 960}, {1080, 1920}, 30), a.width * a.height / 40);
    }
}

}  // namespace
}  // namespace br::render::test
