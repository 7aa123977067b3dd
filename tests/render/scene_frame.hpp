// A colour and depth frame of a fixed size for a scene renderer to draw into, outside any window,
// and read back as RGBA rows.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl.hpp"

namespace br::render::test {

// Owns an offscreen framebuffer with colour and depth renderbuffers: construct it, draw into
// fbo(), then call read(). A GL context must be current for its whole life, since the destructor
// calls GL too. Copying is deleted because two copies would delete the same GL names.
class SceneFrame {
public:
    explicit SceneFrame(glm::ivec2 size) : size_(size) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        // Stays bound when the constructor returns.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
    }
    ~SceneFrame() {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(2, rb_);
    }
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;

    GLuint fbo() const { return fbo_; }
    // Rows come bottom first, as glReadPixels delivers them. Framebuffer 0 is bound afterwards, so
    // bind fbo() again before drawing more.
    std::vector<std::uint8_t> read() const {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(size_.x * size_.y * 4));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return px;
    }

private:
    glm::ivec2 size_;
    GLuint fbo_ = 0, rb_[2] = {0, 0};
};

}  // namespace br::render::test
