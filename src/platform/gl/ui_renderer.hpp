// Draws the UI batch over the 3D view: one draw per run of same-kind shapes, one glyph atlas.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/gl/gl_program.hpp"
#include "platform/gl/ui_batch.hpp"
#include "platform/gl/ui_layout.hpp"

namespace br::render {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(bool gles, std::string& error);
    // Uploads new glyphs and draws the batch into the bound framebuffer (`target` pixels).
    void draw(const UiBatch& batch, FontAtlas& font, const RefMapping& mapping, glm::ivec2 target);

private:
    GlProgram programs_[kShapeKinds];  // one per shape kind, drawn in runs of one kind
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, font_tex_ = 0;
};

}  // namespace br::render
