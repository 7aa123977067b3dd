// The 3D view: sun shadow map, lit meshes on sandy ground, the sky with hills, then glass and
// effects sorted back to front.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/frame.hpp"
#include "backend/gl/gl_program.hpp"
#include "backend/gl/mesh_cache.hpp"
#include "backend/gl/scene_textures.hpp"
#include "backend/gl/shadow_updates.hpp"
#include "backend/gl/view_damage.hpp"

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
    // Whether the view samples a copy of the shadow map (where GL can copy one), brought up to
    // date by publish_shadows(); asked before the map is made. A rasteriser on the CPU makes a
    // draw that samples a texture some queued pass draws into wait for everything queued, and a
    // caster in flight redraws a patch of the map every frame: with the copy, such a caster's
    // shadow trails it by a frame, and no draw waits.
    void set_shadow_copy(bool on) { shadow_copy_wanted_ = on; }
    // Brings the copy up to the map as last drawn: cheap once the frames drawn are shown, and
    // done by the next draw at the latest.
    void publish_shadows();
    // Draws the view (not the shadow map) from the next draw on with its top row first in the
    // framebuffer's memory, as a window's buffer holds it (see can_draw_rows_from_top): a software
    // rasteriser then meets every edge as it would drawing straight into the window, and the
    // frame comes out the same to the bit once copied there upside down.
    void set_rows_from_top(bool on) { rows_from_top_ = on; }
    bool prepared() const { return state_ == State::Ready; }
    // One slice of getting the view ready without showing it, for a 2D frame: a step of its
    // preparation, or one draw per pass and GL state the view uses (into one pixel of
    // `framebuffer`, which the frame's clear must then cover), so that the driver compiles every
    // variant of its programs before the first 3D frame. False once nothing is left to do.
    bool warm_up(GLuint framebuffer, glm::ivec2 target);
    bool warmed_up() const { return warm_step_ >= prepare_steps() + warm_passes(); }
    // Draws of 3D frames made with GL state that no draw before had (where a driver compiles a
    // new variant of a program): 0 after a full warm-up.
    int cold_draws() const { return cold_draws_; }
    // Off, draws read no GL state back and cold_draws() stays 0 (see WindowOptions).
    void set_count_cold_draws(bool on) { count_cold_draws_ = on; }
    // Shadow-map texels the last frame cleared and drew again: 0 when the map was reused.
    long shadow_texels_drawn() const { return shadow_texels_; }
    // Draws into `framebuffer` (`target` pixels): shadows, opaque meshes, ground, sky, then the
    // blended meshes back to front. `view_kept`: the framebuffer still holds the view this
    // renderer drew into it last, untouched since; then only where the frame can change it is
    // drawn again (see ViewDamage), and the pixels come out as a whole redraw's.
    void draw(const Frame& frame, glm::ivec2 target, GLuint framebuffer, bool view_kept = false);
    // Pixels of the view the last draw drew again: all of the target, or the part that changed.
    long view_pixels_drawn() const { return view_part_.area(); }

    static constexpr int kShadowSize = 1024;
    // How far the shadow map's centre may trail the point ahead of the view before it follows:
    // small turns of the view keep the map (and its drawn shadows) as it is.
    static constexpr float kFocusSlack = 1.5f;
    static constexpr float kShadowRadius = 14.0f;  // metres the map reaches from its centre
    static const glm::vec3 kSunDir;                // towards the sun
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
    struct Caster {
        const GpuMesh* mesh;
        const MeshInstance* instance;
    };
    static std::size_t prepare_steps();
    bool prepare_step(std::size_t step, std::string& error);
    bool make_shadow_map(std::string& error);
    void fail(const std::string& error);
    static std::size_t warm_passes();
    static std::size_t mesh_steps();
    void warm_pass(std::size_t pass, GLuint framebuffer, glm::ivec2 target);
    const GpuMesh* sample_mesh(Blend blend, bool shiny);
    void bind_view_state(GLuint framebuffer, glm::ivec2 target);
    void end_view_state();
    void note_draw() const;
    static Sphere bounding_sphere(const GpuMesh& mesh, const glm::mat4& model);
    static bool in_frustum(const glm::mat4& view_proj, const Sphere& s);
    void collect(const Frame& frame, const ViewMatrices& vm, const glm::mat4& light_vp,
                 int target_height);
    static glm::vec3 light_focus(const CameraView& camera);
    static glm::mat4 light_matrix(glm::vec3 focus);
    glm::mat4 held_light_matrix(const CameraView& camera);
    void shadow_pass(const glm::mat4& light_vp);
    void choose_sampled_map(const std::vector<TexelRect>& drawn);
    void draw_item(const GlProgram& program, const Item& item) const;
    void draw_opaque(const ViewMatrices& vm, const glm::mat4& light_vp, const CameraView& camera);
    void use_mesh_program(const GlProgram& program, const ViewMatrices& vm,
                          const glm::mat4& light_vp, const CameraView& camera) const;
    void draw_transparent(const GlProgram& program);
    void draw_sky(const ViewMatrices& vm, const CameraView& camera);
    std::optional<ViewRect> part_to_draw(const Frame& frame, glm::ivec2 target, GLuint framebuffer,
                                         bool view_kept, const glm::mat4& view_proj);
    void keep_items_in(const ViewRect& part, const glm::mat4& view_proj, glm::ivec2 target);

    std::function<void(const std::string&)> log_;
    enum class State { Unprepared, Ready, Failed };
    State state_ = State::Unprepared;
    std::size_t warm_step_ = 0;  // preparation steps, then warm-up draws, done so far
    mutable std::set<std::array<GLint, 14>> seen_;  // the GL states drawn with so far
    mutable int cold_draws_ = 0;
    bool counting_ = false;  // drawing a 3D frame (not warming up)
    bool count_cold_draws_ = true;
    std::future<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> textures_;
    bool gles_ = false;
    SkyBake sky_bake_;  // the sky painted, not read back yet
    bool rows_from_top_ = false;
    MeshCache meshes_;
    GlProgram ground_program_, diffuse_program_, shiny_program_, blended_program_;
    GlProgram shadow_program_, sky_program_;
    GLuint shadow_fbo_ = 0, shadow_tex_ = 0, empty_vao_ = 0, noise_tex_ = 0, sand_tex_ = 0;
    bool shadow_copy_wanted_ = false;
    GLuint shadow_copy_tex_ = 0;          // 0 without the copy
    GLuint sampled_shadow_tex_ = 0;       // the map or its copy, for this frame
    std::vector<TexelRect> unpublished_;  // drawn into the map, not yet into the copy
    GLuint sky_cube_ = 0;
    const GpuMesh* ground_ = nullptr;
    MeshInstance ground_instance_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Caster> casters_;
    // What the shadow map holds now, and where it is centred.
    ShadowUpdates shadow_updates_{kShadowSize};
    bool has_focus_ = false;
    glm::vec3 shadow_focus_{0.0f};
    long shadow_texels_ = 0;
    unsigned shadow_version_ = 0;  // moves whenever the map the view samples may have changed
    ViewDamage view_damage_;
    ViewRect view_part_;
};

}  // namespace br::render
