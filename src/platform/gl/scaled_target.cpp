// The scaled 3D frame: allocation and the filtered stretch onto the window's frame.
#include "platform/gl/scaled_target.hpp"

namespace br::render {

ScaledTarget::~ScaledTarget() {
    release();
}

// May be called repeatedly: GL ignores renderbuffer name 0, and the zeroed fbo_ makes the next
// resize() allocate anew.
void ScaledTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    const GLuint buffers[2] = {color_, depth_};
    glDeleteRenderbuffers(2, buffers);
    fbo_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool ScaledTarget::resize(glm::ivec2 size) {
    // A framebuffer attachment with zero width or height would be incomplete.
    size = glm::max(size, glm::ivec2(1));
    if (fbo_ && size == size_) return true;
    release();
    const auto buffer = [&](GLenum format) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        return rb;
    };
    color_ = buffer(GL_RGBA8);
    depth_ = buffer(GL_DEPTH_COMPONENT24);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // After a reallocation the default framebuffer is bound, while the early return above leaves
    // the binding alone; callers bind their own target before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

// Copies colour only, as GL rejects linear filtering for depth blits; the destination keeps its
// own depth.
void ScaledTarget::stretch_onto(GLuint framebuffer, glm::ivec2 target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    // Binds both the read and draw targets again, so that later drawing lands in the destination.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace br::render
