// Getting the 3D view ready over the 2D frames before it (the splash): its preparation in slices,
// then one draw for each pass and GL state the view uses. A software or mobile driver compiles a
// new variant of a program the first time it draws with new state; these draws make it do so
// while nothing moves on screen, and not in play. They touch one pixel, which the frame's own
// clear then overwrites.
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/gl/scene_renderer.hpp"

namespace br::render {

namespace {

// The warm-up draws, one a frame, after the preparation's slices.
enum class WarmPass { Shadow, Diffuse, Shiny, Ground, Sky, Glass, Additive, Soft, Count };

}  // namespace

bool SceneRenderer::warm_up(GLuint framebuffer, glm::ivec2 target) {
    if (state_ == State::Failed || warm_step_ >= prepare_steps() + warm_passes()) return false;
    if (warm_step_ < prepare_steps()) {
        std::string error;
        if (!prepare_step(warm_step_++, error)) fail(error);
        if (warm_step_ == prepare_steps() && state_ != State::Failed) state_ = State::Ready;
        return state_ != State::Failed;
    }
    warm_pass(warm_step_++ - prepare_steps(), framebuffer, target);
    return warm_step_ < prepare_steps() + warm_passes();
}

std::size_t SceneRenderer::warm_passes() {
    return static_cast<std::size_t>(WarmPass::Count);
}

// The first uploaded mesh of a kind, or nullptr.
const GpuMesh* SceneRenderer::sample_mesh(Blend blend, bool shiny) {
    for (const std::string& name : mesh_names()) {
        const GpuMesh* mesh = meshes_.get(name);
        if (mesh && mesh->blend == blend && (blend != Blend::Opaque || mesh->shiny == shiny))
            return mesh;
    }
    return nullptr;
}

void SceneRenderer::warm_pass(std::size_t pass, GLuint framebuffer, glm::ivec2 target) {
    // A camera a few metres back, looking at a mesh at the origin.
    CameraView camera;
    camera.position = glm::vec3(0.0f, 1.5f, -4.0f);
    const float aspect = static_cast<float>(target.x) / static_cast<float>(std::max(target.y, 1));
    const ViewMatrices vm = camera_matrices(camera, aspect);
    const glm::mat4 light_vp = light_matrix(light_focus(camera));
    MeshInstance instance;
    const auto item = [&instance](const GpuMesh* mesh) { return Item{mesh, &instance, 4.0f}; };
    opaque_.clear();
    transparent_.clear();
    casters_.clear();

    const auto which = static_cast<WarmPass>(pass);
    if (which == WarmPass::Shadow) {
        // The whole map, then a patch of it, as a caster in flight redraws one.
        const GpuMesh* mesh = sample_mesh(Blend::Opaque, false);
        if (mesh) casters_.push_back({mesh, &instance});
        shadow_updates_.invalidate();
        shadow_pass(light_vp);
        instance.model = glm::translate(instance.model, glm::vec3(0.1f, 0.0f, 0.0f));
        shadow_pass(light_vp);
        shadow_updates_.invalidate();  // the first real frame draws its own
        unpublished_.clear();
        casters_.clear();
        return;
    }
    bind_view_state(framebuffer, target);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    const auto add = [&](std::vector<Item>& list, Blend blend, bool shiny) {
        if (const GpuMesh* mesh = sample_mesh(blend, shiny)) list.push_back(item(mesh));
    };
    switch (which) {
        case WarmPass::Diffuse:
        case WarmPass::Shiny:
            add(opaque_, Blend::Opaque, which == WarmPass::Shiny);
            draw_opaque(vm, light_vp, camera);
            break;
        case WarmPass::Ground:
            use_mesh_program(ground_program_, vm, light_vp, camera);
            draw_item(ground_program_, Item{ground_, &ground_instance_, 0.0f});
            break;
        case WarmPass::Sky:
            draw_sky(vm, camera);
            break;
        default:
            add(transparent_,
                which == WarmPass::Glass      ? Blend::Glass
                : which == WarmPass::Additive ? Blend::Additive
                                              : Blend::Soft,
                false);
            use_mesh_program(blended_program_, vm, light_vp, camera);
            draw_transparent(blended_program_);
            break;
    }
    opaque_.clear();
    transparent_.clear();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    end_view_state();
}

// The GL state a draw is made with, as far as a driver keys its program variants on it: blend
// factors count only with blending on, the depth function and mask only with the depth test on.
void SceneRenderer::note_draw() const {
    if (!count_cold_draws_) return;
    std::array<GLint, 14> state{};
    std::size_t i = 0;
    const auto get = [&](GLenum name) { glGetIntegerv(name, &state[i++]); };
    const auto enabled = [&](GLenum cap) { return (state[i++] = glIsEnabled(cap)) != 0; };
    const auto skip = [&](std::size_t n) { i += n; };
    get(GL_CURRENT_PROGRAM);
    get(GL_DRAW_FRAMEBUFFER_BINDING);
    if (enabled(GL_BLEND)) {
        get(GL_BLEND_SRC_RGB);
        get(GL_BLEND_DST_RGB);
        get(GL_BLEND_SRC_ALPHA);
        get(GL_BLEND_DST_ALPHA);
    } else {
        skip(4);
    }
    if (enabled(GL_DEPTH_TEST)) {
        get(GL_DEPTH_FUNC);
        get(GL_DEPTH_WRITEMASK);
    } else {
        skip(2);
    }
    if (enabled(GL_CULL_FACE)) {
        get(GL_CULL_FACE_MODE);
        get(GL_FRONT_FACE);
    } else {
        skip(2);
    }
    enabled(GL_POLYGON_OFFSET_FILL);
    if (seen_.insert(state).second && counting_) ++cold_draws_;
}

}  // namespace br::render
