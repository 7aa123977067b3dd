// The sun's shadow map: where it is centred, and drawing only the patches of it that changed.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/gl/gl.hpp"
#include "backend/gl/scene_renderer.hpp"

namespace br::render {

namespace {

// The light's eye stands this far up the sun's ray from the map's centre. The ground under the
// map lies at most its half-width over the tangent of the sun's height (about 15 m) deeper than
// that, so 100 m of depth hold every caster on it, at 16-bit steps of 1.5 mm. A point beyond the
// far plane (the far ground) compares a reference clamped to 1: shaded under a caster, else lit.
constexpr float kLightEye = 60.0f, kLightNear = 1.0f, kLightFar = kLightNear + 100.0f;

GLuint make_depth_map() {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // 16 bits a texel: half the memory of a 24-bit map, and precise enough over the light's depth.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SceneRenderer::kShadowSize,
                 SceneRenderer::kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    set_edge_clamped_filter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return tex;
}

}  // namespace

bool SceneRenderer::make_shadow_map(std::string& error) {
    shadow_tex_ = make_depth_map();
    if (shadow_copy_wanted_ && can_copy_textures(gles_)) shadow_copy_tex_ = make_depth_map();
    sampled_shadow_tex_ = shadow_tex_;
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "shadow map framebuffer is incomplete";
        return false;
    }
    glGenVertexArrays(1, &empty_vao_);
    ground_ = meshes_.put("__ground", ground_mesh());
    return true;
}

// The point on the ground the shadow map is centred on: ahead of the camera, where the shadows
// that can be seen fall.
glm::vec3 SceneRenderer::light_focus(const CameraView& camera) {
    glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0, 0, 1);
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    glm::vec3 focus = camera.position + forward * (kShadowRadius * 0.6f);
    focus.y = 0.0f;
    return focus;
}

glm::mat4 SceneRenderer::light_matrix(glm::vec3 focus) {
    // Snap the focus to whole shadow texels so edges do not crawl when it moves.
    const float texel = 2.0f * kShadowRadius / static_cast<float>(kShadowSize);
    const glm::mat4 rot = glm::lookAtLH(glm::vec3(0.0f), -kSunDir, glm::vec3(0, 1, 0));
    glm::vec3 ls = glm::vec3(rot * glm::vec4(focus, 1.0f));
    ls = glm::floor(ls / texel) * texel;
    focus = glm::vec3(glm::inverse(rot) * glm::vec4(ls, 1.0f));
    const glm::mat4 view = glm::lookAtLH(focus + kSunDir * kLightEye, focus, glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius,
                                           kShadowRadius, kLightNear, kLightFar);
    return proj * view;
}

// The light follows the view only once the view has turned or moved by more than the slack, so
// that aiming does not redraw the whole map every frame.
glm::mat4 SceneRenderer::held_light_matrix(const CameraView& camera) {
    const glm::vec3 focus = light_focus(camera);
    if (!has_focus_ || glm::distance(focus, shadow_focus_) > kFocusSlack) shadow_focus_ = focus;
    has_focus_ = true;
    return light_matrix(shadow_focus_);
}

// The view samples the copy, but a map drawn whole (a new level, a new light) at once: the copy
// holds nothing of it, and a frame with no shadows, or those of the view before, would flash.
// The copy of a whole map takes the lit border too, which only a whole map's clear draws.
void SceneRenderer::choose_sampled_map(const std::vector<TexelRect>& drawn) {
    sampled_shadow_tex_ = shadow_copy_tex_ ? shadow_copy_tex_ : shadow_tex_;
    if (!shadow_copy_tex_) return;
    const long whole = shadow_updates_.whole().area();
    if (std::any_of(drawn.begin(), drawn.end(),
                    [whole](const TexelRect& r) { return r.area() == whole; })) {
        sampled_shadow_tex_ = shadow_tex_;
        unpublished_.assign(1, TexelRect{glm::ivec2(0), glm::ivec2(kShadowSize)});
        return;
    }
    unpublished_.insert(unpublished_.end(), drawn.begin(), drawn.end());
}

// Only the patches of the map where a caster moved, came or went are cleared and drawn again,
// with every caster that reaches into them as the map holds it; most frames draw little or
// nothing, and the frame's first draw that samples the map waits for little.
void SceneRenderer::shadow_pass(const glm::mat4& light_vp) {
    std::vector<ShadowCaster> now;
    now.reserve(casters_.size());
    for (const Caster& c : casters_) {
        const Box box{c.mesh->bounds_min, c.mesh->bounds_max};
        now.push_back({c.mesh, c.instance->model, box,
                       caster_rect(light_vp, c.instance->model, box, kShadowSize)});
    }
    const std::vector<TexelRect> rects = shadow_updates_.update(light_vp, std::move(now));
    shadow_texels_ = 0;
    choose_sampled_map(rects);
    if (rects.empty()) return;
    ++shadow_version_;
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);  // the sun only ever sees front faces first
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 0.25f);  // units of 1.5 mm in a 16-bit map: a third of a millimetre
    shadow_program_.use();
    shadow_program_.set("u_light_vp", light_vp);
    // Casters never touch the outer texels: lookups outside the map clamp to them and read lit.
    glEnable(GL_SCISSOR_TEST);
    for (const TexelRect& rect : rects) {
        const glm::ivec2 extent = rect.max - rect.min;
        if (rect.area() == shadow_updates_.whole().area()) {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect.min.x, rect.min.y, extent.x, extent.y);
        } else {
            glScissor(rect.min.x, rect.min.y, extent.x, extent.y);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        shadow_texels_ += rect.area();
        for (const ShadowCaster& c : shadow_updates_.held()) {
            if (!c.rect.overlaps(rect)) continue;
            // The mesh is the one this pass gave the caster above.
            const GpuMesh* mesh = static_cast<const GpuMesh*>(c.mesh);
            shadow_program_.set("u_model", c.model);
            glBindVertexArray(mesh->vao);
            note_draw();
            glDrawElements(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// Once the frames drawn are shown nothing queued is left to wait for, and the copy costs a
// memcpy of the patches on a rasteriser on the CPU.
void SceneRenderer::publish_shadows() {
    if (!unpublished_.empty()) ++shadow_version_;
#if !defined(__EMSCRIPTEN__)
    for (const TexelRect& r : unpublished_) {
        const glm::ivec2 extent = r.max - r.min;
        glCopyImageSubData(shadow_tex_, GL_TEXTURE_2D, 0, r.min.x, r.min.y, 0, shadow_copy_tex_,
                           GL_TEXTURE_2D, 0, r.min.x, r.min.y, 0, extent.x, extent.y, 1);
    }
#endif
    unpublished_.clear();
}

}  // namespace br::render
