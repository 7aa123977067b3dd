// An offscreen frame with depth for the 3D view, at the window's size or a fraction of it,
// stretched onto the window afterwards under the UI, which keeps the window's own resolution.
#pragma once

#include <glm/glm.hpp>

#include "backend/gl/gl.hpp"

namespace br::render {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    void set_gles(bool gles) { gles_ = gles; }
    // Whether the view in it holds its top row first (see SceneRenderer): stretched upside down.
    void set_rows_from_top(bool on) { rows_from_top_ = on; }
    bool rows_from_top() const { return rows_from_top_; }

    // Keeps or makes a colour and depth frame of `size`; false if the driver cannot make it
    // complete. The frame keeps its GL names across sizes, so draws into it meet the GL state
    // the warm-up met.
    bool resize(glm::ivec2 size);
    // Gives back the pixels' memory, keeping the names.
    void shrink() { resize({1, 1}); }
    GLuint framebuffer() const { return fbo_; }
    // The colour, filtered, for a pass that stretches it.
    GLuint texture() const { return color_; }
    glm::ivec2 size() const { return size_; }
    // Stretches the colour, filtered, over all of `framebuffer` (`target` pixels).
    void stretch_onto(GLuint framebuffer, glm::ivec2 target) const;

private:
    void release();

    bool gles_ = false;
    bool rows_from_top_ = false;
    bool complete_ = false;
    glm::ivec2 size_{0};
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace br::render
