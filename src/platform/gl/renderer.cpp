// The frame's passes in order, and the target's life cycle.
#include "platform/gl/renderer.hpp"

#include <string>
#include <utility>

#include "platform/gl/ui_compose.hpp"

namespace br::render {

Renderer::Renderer(std::function<void(const std::string&)> log) : log_(log), scene_(log) {}

bool Renderer::init(bool gles, int msaa, bool load_font, std::string& error) {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const std::string name = renderer ? reinterpret_cast<const char*>(renderer) : "";
    const bool software = name.find("llvmpipe") != std::string::npos ||
                          name.find("softpipe") != std::string::npos ||
                          name.find("SwiftShader") != std::string::npos;
    msaa_ = msaa >= 0 ? msaa : (software ? 0 : 4);
    ui_.set_log(log_);
    if (!scene_.init(gles, error) || !ui_.init(gles, error)) return false;
    if (load_font) font_.load({}, log_);
    return true;
}

void Renderer::adopt_font(FontAtlas&& font) {
    font_ = std::move(font);
    ui_.clear_atlas();
}

void Renderer::draw(const Frame& frame, glm::ivec2 drawable) {
    if (!target_.resize(drawable, msaa_) && msaa_ > 0) {
        if (log_) log_("render: multisampled frame unavailable; drawing without it");
        msaa_ = 0;
        msaa_refused_ = true;
        target_.resize(drawable, 0);
    }
    const GLuint fbo = target_.draw_framebuffer();
    if (frame.show_3d) {
        draw_3d(frame, fbo);
    } else {
        // From the second frame on (the first is shown sooner without), 2D frames such as the
        // splash get the 3D view ready a slice each.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (frames_ > 0 && !ui_.warm_up(target_.size()) && !scene_.warm_up(fbo, target_.size()))
            warm_up_scaled(fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, target_.size().x, target_.size().y);
        glClearColor(kFlatBackground.r, kFlatBackground.g, kFlatBackground.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const RefMapping mapping = RefMapping::fit(glm::vec2(target_.size()));
    batch_.clear();
    compose_frame_ui(batch_, frame, mapping);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ui_.draw(batch_, font_, mapping, target_.size());
    target_.finish();
    ++frames_;
}

// Below full scale the 3D view goes through a smaller frame that is stretched onto the window's.
// Multisampled frames (graphics cards) are drawn at full scale: a stretch cannot write into them.
void Renderer::draw_3d(const Frame& frame, GLuint framebuffer) {
    const float scale = scaled_used() ? scale_.scale() : 1.0f;
    const glm::ivec2 full = target_.size();
    const glm::ivec2 small = glm::max(glm::ivec2(glm::round(glm::vec2(full) * scale)), 1);
    if (scale < 1.0f && scaled_.resize(small)) {
        scene_.draw(frame, small, scaled_.framebuffer());
        scaled_.stretch_onto(framebuffer, full);
        return;
    }
    scaled_.shrink();
    scene_.draw(frame, full, framebuffer);
}

// The scaled frame's draws and its stretch, made once over the splash like the rest, at one pixel.
void Renderer::warm_up_scaled(GLuint framebuffer) {
    if (!scaled_used() || scaled_warmed_ || !scene_.warmed_up()) return;
    if (!scaled_.resize({1, 1})) {
        scaled_warmed_ = true;  // nothing to warm: the view stays at full scale
        return;
    }
    if (scene_.warm_up_into(scaled_warm_step_, scaled_.framebuffer(), scaled_.size())) return;
    scaled_.stretch_onto(framebuffer, target_.size());  // the frame's clear follows
    scaled_warmed_ = true;
}

void Renderer::frame_took(double ms) {
    if (!adaptive_scale_ || !scale_.frame(ms, RenderScale::budget_ms(target_.size()))) return;
    if (log_)
        log_("render: 3D view at " + std::to_string(static_cast<int>(scale_.scale() * 100.0f)) +
             " % of the window's pixels");
}

}  // namespace br::render
