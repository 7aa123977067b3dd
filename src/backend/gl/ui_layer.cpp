// The UI layer's texture, its partial redraws and the pass that puts it on the window.
#include "backend/gl/ui_layer.hpp"
#include "backend/gl/gl.hpp"

#include "backend/gl/shaders.hpp"

namespace br::render {

UiLayer::~UiLayer() {
    release();
}

void UiLayer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    fbo_ = texture_ = vao_ = 0;
}

bool UiLayer::resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (fbo_ && size == size_) return complete_;
    if (!fbo_) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &fbo_);
        glGenVertexArrays(1, &vao_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    store_frame_texture(size.x, size.y, gles_);
    set_edge_clamped_filter(GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
    valid_ = false;
    return complete_;
}

void UiLayer::update(UiRenderer& ui, const UiBatch& batch, FontAtlas& font,
                     const RefMapping& mapping) {
    ui.upload_glyphs(font);
    std::vector<PixelRect> rects;
    if (!valid_ || ui.atlas_version() != atlas_version_)
        rects.push_back({0, 0, size_.x, size_.y});
    else
        rects = changed_area(drawn_, batch.vertices(), mapping);
    last_redrawn_ = 0;
    if (!rects.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, size_.x, size_.y);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& r : rects) {
            // GL's scissor counts rows from the bottom.
            glScissor(r.x0, size_.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            glClear(GL_COLOR_BUFFER_BIT);
            ui.draw(batch, font, mapping, size_, &r);
            glEnable(GL_SCISSOR_TEST);
            last_redrawn_ += area_of(r);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    drawn_ = batch.vertices();
    if (!rects.empty() || !plan_valid_) {
        plan_ = plan_tiles(drawn_, mapping, size_, tile_);
        plan_valid_ = true;
    }
    atlas_version_ = ui.atlas_version();
    valid_ = true;
}

const GlProgram* UiLayer::program(Pass pass) {
    if (!built_[pass]) {
        built_[pass] = true;
        std::string error;
        const bool scene = pass != kLayer, layer = pass != kScene;
        const std::string define = std::string("#define WITH_SCENE ") + (scene ? "1" : "0") +
                                   "\n#define WITH_LAYER " + (layer ? "1" : "0") +
                                   "\n#define SCENE_ROWS_FROM_TOP " +
                                   (scene_rows_from_top_ ? "1" : "0") + "\n";
        ok_[pass] = programs_[pass].build(gles_, shaders::kLayerVertex, shaders::kLayerFragment,
                                          error, define);
    }
    return ok_[pass] ? &programs_[pass] : nullptr;
}

// Every rectangle is drawn as the same window-sized quad cut by the scissor, so a pixel's texture
// coordinates come out bit for bit as in one pass over the whole window.
void UiLayer::composite(GLuint framebuffer, glm::ivec2 size, Pass pass, GLuint scene,
                        const std::vector<PixelRect>& rects) {
    if (rects.empty()) return;
    const GlProgram* p = program(pass);
    if (!p) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (pass == kLayer) {
        // Premultiplied: the layer's colour plus what is under it by the uncovered share.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    p->use();
    if (pass != kScene) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        p->set("u_layer", 0);
    }
    if (pass != kLayer) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, scene);
        p->set("u_scene", 1);
    }
    glBindVertexArray(vao_);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : rects) {
        // GL's scissor counts rows from the bottom.
        glScissor(r.x0, size.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    if (pass != kLayer) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Where the layer is empty, blending it would leave the frame as it is: only its tiles are drawn.
void UiLayer::draw_over(GLuint framebuffer) {
    composite(framebuffer, size_, kLayer, 0, plan_.with_ui);
}

// The tiles with UI go first. The software rasteriser makes a draw that samples a texture some
// earlier drawing rendered into (the layer is) wait for everything queued before it; first, that
// is nothing, as showing the last frame has just waited for it all. Second, it would be the rest
// of the window's stretch (over a millisecond at 1080x1920). The rectangles are disjoint, so the
// order changes no pixel.
void UiLayer::draw_with_scene(GLuint framebuffer, GLuint scene) {
    composite(framebuffer, size_, kLayerOverScene, scene, plan_.with_ui);
    composite(framebuffer, size_, kScene, scene, plan_.without_ui);
}

// The pass drawn into the bottom-left pixel only, so the driver compiles it before a 3D frame.
void UiLayer::warm_pass(GLuint framebuffer, glm::ivec2 size, Pass pass, GLuint scene) {
    composite(framebuffer, size, pass, scene, {PixelRect{0, size.y - 1, 1, size.y}});
}

bool UiLayer::warm_up_offscreen(UiRenderer& ui) {
    if (warm_step_ >= kShapeKinds) return false;
    if (!fbo_ && !resize({1, 1})) {
        warm_step_ = kShapeKinds + kPasses;  // no layer: the UI goes straight onto the window
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    ui.warm_up_kind(warm_step_++, size_);
    valid_ = false;
    return true;
}

bool UiLayer::warm_up(UiRenderer& ui, GLuint framebuffer, glm::ivec2 size, GLuint scene) {
    if (warmed_up()) return false;
    if (!fbo_ && !resize({1, 1})) {
        warm_step_ = kShapeKinds + kPasses;  // no layer: the UI goes straight onto the window
        return false;
    }
    const int step = warm_step_++;
    if (step < kShapeKinds) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        ui.warm_up_kind(step, size_);
        valid_ = false;
    } else if (step == kShapeKinds) {
        warm_pass(framebuffer, size, kLayer, 0);
    } else if (scene) {
        warm_pass(framebuffer, size, step == kShapeKinds + 1 ? kLayerOverScene : kScene, scene);
    }
    return true;
}

}  // namespace br::render
