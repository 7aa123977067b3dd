// The scaled 3D frame: allocation and the filtered stretch onto the window's frame.
#include "backend/gl/scaled_target.hpp"
#include "backend/gl/gl.hpp"

namespace br::render {

// Holds a colour texture and a depth buffer in one framebuffer and blits the colour onto another.
// The first resize makes the GL names and later ones only replace the storage behind them.
// stretch_onto then reads whatever was last drawn there.
ScaledTarget::~ScaledTarget() {
    release();
}

void ScaledTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
}

bool ScaledTarget::resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    // A size that proved incomplete is remembered too: asking for it again returns false without
    // another attempt.
    if (fbo_ && size == size_) return complete_;
    if (!fbo_) {
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glGenFramebuffers(1, &fbo_);
    }
    glBindTexture(GL_TEXTURE_2D, color_);
    store_frame_texture(size.x, size.y, gles_);
    set_edge_clamped_filter(GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
    return complete_;
}

void ScaledTarget::stretch_onto(GLuint framebuffer, glm::ivec2 target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Swapped source edges make the blit flip. At height 480, bottom-up rows give bottom 0 and top
    // 480, while top-first rows give bottom 480 and top 0.
    const int top = rows_from_top_ ? 0 : size_.y, bottom = size_.y - top;
    glBlitFramebuffer(0, bottom, size_.x, top, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace br::render
