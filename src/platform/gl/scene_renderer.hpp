// The 3D view: sun shadow map, lit meshes on sandy ground, the sky with hills, then glass and
// effects sorted back to front.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/frame.hpp"
#include "platform/gl/gl_program.hpp"
#include "platform/gl/mesh_cache.hpp"

namespace br::render {

struct ViewMatrices {
    glm::mat4 view{1.0f}, projection{1.0f}, view_proj{1.0f};
};

// Left-handed view and projection for a camera (identity rotation looks along +z).
ViewMatrices camera_matrices(const CameraView& camera, float aspect);

class SceneRenderer {
public:
    explicit SceneRenderer(std::function<void(const std::string&)> log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(bool gles, std::string& error);
    bool prepared() const { return state_ == State::Ready; }
    // Draws into `framebuffer` (`target` pixels): shadows, opaque meshes, ground, sky, then the
    // blended meshes back to front.
    void draw(const Frame& frame, glm::ivec2 target, GLuint framebuffer);

    static constexpr int kShadowSize = 1024;
    static constexpr int kSkySize = 256;  // the sky is smooth: more texels add nothing one can see

private:
    struct Item {
        const GpuMesh* mesh;
        const MeshInstance* instance;
        float depth;  // along the view direction
    };
    struct Sphere {
        glm::vec3 center;
        float radius;
    };
    bool prepare(std::string& error);
    static Sphere bounding_sphere(const GpuMesh& mesh, const glm::mat4& model);
    static bool in_frustum(const glm::mat4& view_proj, const Sphere& s);
    void collect(const Frame& frame, const ViewMatrices& vm, const glm::mat4& light_vp);
    glm::mat4 light_matrix(const CameraView& camera) const;
    bool shadow_unchanged(const glm::mat4& light_vp);
    void shadow_pass(const glm::mat4& light_vp);
    void draw_item(const GlProgram& program, const Item& item) const;
    void draw_opaque(const ViewMatrices& vm, const glm::mat4& light_vp, const CameraView& camera);
    void use_mesh_program(const GlProgram& program, const ViewMatrices& vm,
                          const glm::mat4& light_vp, const CameraView& camera) const;
    void draw_transparent(const GlProgram& program);
    void draw_sky(const ViewMatrices& vm, const CameraView& camera);

    std::function<void(const std::string&)> log_;
    enum class State { Unprepared, Ready, Failed };
    State state_ = State::Unprepared;
    bool gles_ = false;
    MeshCache meshes_;
    GlProgram ground_program_, diffuse_program_, shiny_program_, blended_program_;
    GlProgram shadow_program_, sky_program_;
    GLuint shadow_fbo_ = 0, shadow_tex_ = 0, empty_vao_ = 0, noise_tex_ = 0, sand_tex_ = 0;
    GLuint sky_cube_ = 0;
    const GpuMesh* ground_ = nullptr;
    MeshInstance ground_instance_;
    std::vector<Item> opaque_, transparent_, casters_;
    // What the shadow map holds now.
    bool shadow_drawn_ = false;
    glm::mat4 shadow_light_{1.0f};
    std::vector<std::pair<const GpuMesh*, glm::mat4>> shadow_casters_;
};

}  // namespace br::render
