// The 3D view's passes and their GL state.
#include "backend/gl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "backend/gl/mesh_detail.hpp"
#include "backend/gl/scene_textures.hpp"
#include "backend/gl/shaders.hpp"

namespace br::render {

namespace {

const glm::vec3 kFogColor{1.0f, 0.87f, 0.68f};

}  // namespace

// Towards the sun: high on the left, a little behind the shooter, so the range faces the light
// and shadows fall to the right, where they can be seen.
const glm::vec3 SceneRenderer::kSunDir = glm::normalize(glm::vec3(-0.62f, 0.66f, -0.32f));

ViewMatrices camera_matrices(const CameraView& camera, float aspect) {
    ViewMatrices vm;
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) *
                            glm::mat4_cast(glm::normalize(camera.rotation));
    vm.view = glm::inverse(world);
    const float fov = glm::radians(std::clamp(camera.fov_deg, 5.0f, 150.0f));
    vm.projection = glm::perspectiveLH_NO(fov, std::max(aspect, 0.01f), 0.05f, 900.0f);
    vm.view_proj = vm.projection * vm.view;
    return vm;
}

SceneRenderer::SceneRenderer(std::function<void(const std::string&)> log)
    : log_(log), meshes_(std::move(log)) {}

SceneRenderer::~SceneRenderer() {
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    if (shadow_copy_tex_) glDeleteTextures(1, &shadow_copy_tex_);
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
    if (noise_tex_) glDeleteTextures(1, &noise_tex_);
    if (sand_tex_) glDeleteTextures(1, &sand_tex_);
    if (sky_cube_) glDeleteTextures(1, &sky_cube_);
    drop_sky_bake(sky_bake_);
}

bool SceneRenderer::init(bool gles, std::string&) {
    gles_ = gles;
    return true;
}

namespace {
constexpr std::size_t kFixedSteps = 8, kMeshesPerStep = 6;
}  // namespace

// The 3D view's programs, textures, sky, shadow map and meshes are made after the first frame (the
// start-up splash shows none of them, and the player sees it sooner), a step a frame while the
// splash shows (warm_up), or all at once at the first 3D frame.
std::size_t SceneRenderer::prepare_steps() {
    return kFixedSteps + mesh_steps() + 1;
}

std::size_t SceneRenderer::mesh_steps() {
    return (mesh_names().size() + kMeshesPerStep - 1) / kMeshesPerStep;
}

bool SceneRenderer::prepare_step(std::size_t step, std::string& error) {
    using namespace shaders;
    const bool gles = gles_;
    switch (step) {
        case 0:
            // The textures' pixels are computed meanwhile on another thread (not in the page).
            textures_ = std::async(
#if defined(__EMSCRIPTEN__)
                std::launch::deferred,
#else
                std::launch::async,
#endif
                [] { return std::make_pair(make_noise_rgba(256), make_sand_rgba(512)); });
            return ground_program_.build(gles, kMeshVertex, kMeshFragment, error,
                                         "#define GROUND 1\n");
        case 1:
            return diffuse_program_.build(gles, kMeshVertex, kMeshFragment, error,
                                          "#define DIFFUSE 1\n");
        case 2:
            return shiny_program_.build(gles, kMeshVertex, kMeshFragment, error,
                                        "#define SHINY 1\n");
        case 3:
            return blended_program_.build(gles, kMeshVertex, kMeshFragment, error,
                                          "#define BLENDED 1\n");
        case 4:
            return shadow_program_.build(gles, kShadowVertex, kShadowFragment, error) &&
                   sky_program_.build(gles, kSkyVertex, kSkyFragment, error);
        case 5: {
            auto [noise, sand] = textures_.get();
            noise_tex_ = upload_tiling_texture(std::move(noise), 256);
            sand_tex_ = upload_tiling_texture(std::move(sand), 512);
            return true;
        }
        case 6:
#if defined(GL_TEXTURE_CUBE_MAP_SEAMLESS)
            if (!gles) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);  // always on in GLES 3
#endif
            // Read back at the last step, when the GPU has long drawn it.
            return begin_sky_cube(gles, kSkySize, kSunDir, kFogColor, sky_bake_, error);
        case 7:
            return make_shadow_map(error);
        default: {
            if (step == kFixedSteps + mesh_steps()) {
                sky_cube_ = finish_sky_cube(sky_bake_);
                if (!sky_cube_) error = "the sky was not painted";
                return sky_cube_ != 0;
            }
            // No hitch when a mesh is first seen in play.
            const std::vector<std::string>& names = mesh_names();
            const std::size_t first = (step - kFixedSteps) * kMeshesPerStep;
            for (std::size_t i = first; i < std::min(names.size(), first + kMeshesPerStep); ++i)
                meshes_.get(names[i]);
            return true;
        }
    }
}

void SceneRenderer::fail(const std::string& error) {
    state_ = State::Failed;
    if (log_) log_("render: no 3D view: " + error);
}

SceneRenderer::Sphere SceneRenderer::bounding_sphere(const GpuMesh& mesh, const glm::mat4& model) {
    const glm::vec3 center = (mesh.bounds_min + mesh.bounds_max) * 0.5f;
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(center, 1.0f)),
            glm::length(mesh.bounds_max - center) * scale};
}

// Whether a sphere touches the clip volume (planes taken from the matrix rows).
bool SceneRenderer::in_frustum(const glm::mat4& m, const Sphere& s) {
    const glm::mat4 t = glm::transpose(m);
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        if (glm::dot(glm::vec3(p), s.center) + p.w < -s.radius * len) return false;
    }
    return true;
}

// The camera's visible meshes split by blending and sorted, and the light's shadow casters
// (which may lie outside the view and still throw a shadow into it).
// Far meshes are chosen for the view only: the shadow map keeps the fine outline it was drawn with.
void SceneRenderer::collect(const Frame& frame, const ViewMatrices& vm, const glm::mat4& light_vp,
                            int target_height) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    for (const MeshInstance& inst : frame.meshes) {
        const GpuMesh* mesh = meshes_.get(inst.mesh);
        if (!mesh || inst.color.w <= 0.0f) continue;
        const Sphere sphere = bounding_sphere(*mesh, inst.model);
        Item item{mesh, &inst, (vm.view * glm::vec4(sphere.center, 1.0f)).z};
        if (mesh->casts_shadow && in_frustum(light_vp, sphere)) casters_.push_back({mesh, &inst});
        if (!in_frustum(vm.view_proj, sphere)) continue;
        if (mesh->far && draws_far_mesh(projected_radius_px(sphere.radius, item.depth,
                                                            vm.projection[1][1], target_height)))
            item.mesh = mesh->far;
        (mesh->blend == Blend::Opaque && inst.color.w >= 1.0f ? opaque_ : transparent_)
            .push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::draw_item(const GlProgram& program, const Item& item) const {
    const glm::mat4& model = item.instance->model;
    program.set("u_model", model);
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(program.uniform("u_normal_matrix"), 1, GL_FALSE, &normal_matrix[0][0]);
    program.set("u_tint", item.instance->color);
    glBindVertexArray(item.mesh->vao);
    note_draw();
    glDrawElements(GL_TRIANGLES, item.mesh->index_count, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::draw_transparent(const GlProgram& program) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) {
        const Blend blend = item.mesh->blend;
        if (blend == Blend::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDisable(GL_CULL_FACE);
            draw_item(program, item);
        } else if (blend == Blend::Glass || blend == Blend::Opaque) {
            // Inside faces first, then the near side, so one bottle blends in the right order.
            // The near side writes depth, so an opaque label always covers the glass under it.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            draw_item(program, item);
            glCullFace(GL_BACK);
            glDepthMask(GL_TRUE);
            draw_item(program, item);
            glDepthMask(GL_FALSE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            draw_item(program, item);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::draw_sky(const ViewMatrices& vm, const CameraView& camera) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_program_.use();
    sky_program_.set("u_inv_view_proj", glm::inverse(vm.view_proj));
    sky_program_.set("u_camera", camera.position);
    sky_program_.set("u_sky", 2);
    glBindVertexArray(empty_vao_);
    note_draw();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::use_mesh_program(const GlProgram& program, const ViewMatrices& vm,
                                     const glm::mat4& light_vp, const CameraView& camera) const {
    program.use();
    program.set("u_view_proj", vm.view_proj);
    program.set("u_light_vp", light_vp);
    program.set("u_camera", camera.position);
    program.set("u_sun_dir", kSunDir);
    program.set("u_fog_color", kFogColor);
    program.set("u_shadow_map", 0);
    program.set("u_noise", 1);
    program.set("u_sky", 2);
    program.set("u_sand", 3);
}

void SceneRenderer::draw_opaque(const ViewMatrices& vm, const glm::mat4& light_vp,
                                const CameraView& camera) {
    const GlProgram* current = nullptr;
    for (const Item& item : opaque_) {
        const GlProgram* wanted = item.mesh->shiny ? &shiny_program_ : &diffuse_program_;
        if (wanted != current) use_mesh_program(*wanted, vm, light_vp, camera);
        current = wanted;
        draw_item(*current, item);
    }
}

void SceneRenderer::draw(const Frame& frame, glm::ivec2 target, GLuint framebuffer,
                         bool view_kept) {
    // What the warm-up has not made yet is made now.
    for (std::string error; state_ == State::Unprepared && warm_step_ < prepare_steps();) {
        if (!prepare_step(warm_step_++, error)) fail(error);
    }
    if (state_ == State::Unprepared) state_ = State::Ready;
    if (state_ != State::Ready) {
        view_damage_.forget();
        view_part_ = {glm::ivec2(0), target};
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, target.x, target.y);
        glClearColor(kFogColor.r, kFogColor.g, kFogColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float aspect = static_cast<float>(target.x) / static_cast<float>(std::max(target.y, 1));
    const ViewMatrices vm = camera_matrices(frame.camera, aspect);
    const glm::mat4 light_vp = held_light_matrix(frame.camera);
    collect(frame, vm, light_vp, target.y);
    counting_ = true;
    publish_shadows();
    shadow_pass(light_vp);
    const std::optional<ViewRect> part =
        part_to_draw(frame, target, framebuffer, view_kept, vm.view_proj);
    if (part && part->empty()) {
        counting_ = false;
        return;
    }

    bind_view_state(framebuffer, target);
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part->min.x, part->min.y, part->max.x - part->min.x, part->max.y - part->min.y);
    }
    glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel nothing else does

    // Near to far, then the ground and the sky only where nothing is in front of them.
    draw_opaque(vm, light_vp, frame.camera);
    use_mesh_program(ground_program_, vm, light_vp, frame.camera);
    ground_instance_.model = glm::translate(
        glm::mat4(1.0f), glm::vec3(frame.camera.position.x, 0.0f, frame.camera.position.z));
    draw_item(ground_program_, Item{ground_, &ground_instance_, 0.0f});
    draw_sky(vm, frame.camera);
    use_mesh_program(blended_program_, vm, light_vp, frame.camera);
    draw_transparent(blended_program_);
    counting_ = false;
    if (part) glDisable(GL_SCISSOR_TEST);
    end_view_state();
}

// Which part of the view this frame draws again (none: all of it), remembering what the
// framebuffer will show; the items outside that part are dropped, as they cannot reach into it.
std::optional<ViewRect> SceneRenderer::part_to_draw(const Frame& frame, glm::ivec2 target,
                                                    GLuint framebuffer, bool view_kept,
                                                    const glm::mat4& view_proj) {
    const DrawnView view{framebuffer, target, rows_from_top_, frame.camera, shadow_version_};
    if (!view_kept) view_damage_.forget();
    // The far mesh may be drawn instead: its outline counts too.
    const auto bounds = [this](const std::string& name) {
        std::vector<Box> boxes;
        const auto add = [&boxes](const GpuMesh* mesh) {
            if (!mesh) return;
            for (const auto& [lo, hi] : mesh->octant_bounds) boxes.push_back({lo, hi});
        };
        const GpuMesh* mesh = meshes_.get(name);
        add(mesh);
        if (mesh) add(mesh->far);
        return boxes;
    };
    const std::optional<ViewRect> part =
        view_damage_.changed(view, frame.meshes, view_proj, bounds);
    view_damage_.drawn(view, frame.meshes);
    view_part_ = part ? *part : ViewRect{glm::ivec2(0), target};
    if (part && !part->empty()) keep_items_in(*part, view_proj, target);
    return part;
}

void SceneRenderer::keep_items_in(const ViewRect& part, const glm::mat4& view_proj,
                                  glm::ivec2 target) {
    const auto outside = [&](const Item& item) {
        const Box box{item.mesh->bounds_min, item.mesh->bounds_max};
        return !screen_rect(view_proj, item.instance->model, box, target, rows_from_top_)
                    .overlaps(part);
    };
    opaque_.erase(std::remove_if(opaque_.begin(), opaque_.end(), outside), opaque_.end());
    transparent_.erase(std::remove_if(transparent_.begin(), transparent_.end(), outside),
                       transparent_.end());
}

void SceneRenderer::end_view_state() {
#if defined(GL_UPPER_LEFT)
    if (rows_from_top_) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
#endif
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// The main view's framebuffer, depth and face state and its textures, as every pass after the
// shadow map draws with.
void SceneRenderer::bind_view_state(GLuint framebuffer, glm::ivec2 target) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target.x, target.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
#if defined(GL_UPPER_LEFT)
    if (rows_from_top_) glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
#endif

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sampled_shadow_tex_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_tex_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky_cube_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, sand_tex_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace br::render
