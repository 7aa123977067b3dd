// Where the renderer draws: straight into the window's back buffer, or with multisampling into
// an offscreen frame that is resolved and then copied to the window.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl.hpp"

namespace br::render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)allocates for `size` with up to `samples` samples (0: the window's own buffer).
    // False if the offscreen frame cannot be made complete.
    bool resize(glm::ivec2 size, int samples);
    GLuint draw_framebuffer() const { return samples_ > 0 ? msaa_fbo_ : 0; }
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

    // After drawing: resolves the samples (if any) and puts the frame in the back buffer.
    void finish();
    // The back buffer as RGBA rows from the top (valid between finish and the buffer swap).
    std::vector<std::uint8_t> read_rgba() const;

private:
    void release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    // The driver's limit, read once: a read each frame waits for a browser's GPU process.
    GLint max_samples_ = -1;
    GLuint msaa_fbo_ = 0, msaa_color_ = 0, msaa_depth_ = 0;
    GLuint resolved_fbo_ = 0, resolved_color_ = 0;
};

}  // namespace br::render
