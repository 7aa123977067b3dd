// Framebuffer allocation, multisample resolve, and reading the frame back.
#include "backend/gl/render_target.hpp"

#include <algorithm>
#include <cstring>

namespace br::render {

// Keeps the offscreen buffers for multisampled drawing and gets the finished frame into the
// window's buffer. With samples, resize builds a colour and depth frame plus a single-sampled one,
// and finish passes the colour from the first through the second to framebuffer 0. Without samples
// no GL objects exist, drawing goes straight to framebuffer 0 and finish does nothing. read_rgba
// needs finish to have run first, since it reads the last stage of that path.
RenderTarget::~RenderTarget() {
    release();
}

// GL ignores the name 0 in deletes and the names are zeroed afterwards, so this may run on a
// target that holds nothing, or twice. The size and sample count stay as they were.
void RenderTarget::release() {
    const GLuint fbos[2] = {msaa_fbo_, resolved_fbo_};
    const GLuint rbos[3] = {msaa_color_, msaa_depth_, resolved_color_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbos);
    msaa_fbo_ = resolved_fbo_ = msaa_color_ = msaa_depth_ = resolved_color_ = 0;
}

namespace {

GLuint make_buffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return rb;
}

// Leaves the new framebuffer bound, which the completeness checks in resize rely on. A depth of 0
// means no depth attachment.
GLuint make_framebuffer(GLuint color, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fbo;
}

}  // namespace

bool RenderTarget::resize(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1));
    if (max_samples_ < 0) {
        // Should the query fail, the limit stays 0 and multisampling is off.
        max_samples_ = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
    }
    samples = std::clamp(samples, 0, static_cast<int>(max_samples_));
    // After a failure samples_ is 0, so asking for 4 samples again retries the allocation, while
    // asking for 0 at that size returns here.
    if (size == size_ && samples == samples_) return true;
    release();
    size_ = size;
    samples_ = samples;
    if (samples_ == 0) return true;
    msaa_color_ = make_buffer(GL_RGBA8, size, samples_);
    msaa_depth_ = make_buffer(GL_DEPTH_COMPONENT24, size, samples_);
    msaa_fbo_ = make_framebuffer(msaa_color_, msaa_depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Resolving needs matching formats, which the window's buffer may not have: go through one.
    resolved_color_ = make_buffer(GL_RGBA8, size, 0);
    resolved_fbo_ = make_framebuffer(resolved_color_, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        samples_ = 0;
    }
    return ok;
}

void RenderTarget::finish() {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    // A multisample resolve needs equal source and destination rectangles, so this blit cannot
    // scale.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::read_rgba() const {
    std::vector<std::uint8_t> pixels;
    const size_t row = static_cast<size_t>(size_.x) * 4;
    pixels.resize(row * static_cast<size_t>(size_.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 0 ? resolved_fbo_ : 0);
    glReadBuffer(samples_ > 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows must be packed without padding to match `row`: at width 3 a row is 12 bytes, which an
    // alignment of 8 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With height 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<size_t>(size_.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque
    return pixels;
}

}  // namespace br::render
