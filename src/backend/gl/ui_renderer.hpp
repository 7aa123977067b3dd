// Draws the UI batch over the 3D view: one draw per run of same-kind shapes, one glyph atlas.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "backend/gl/gl_program.hpp"
#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_damage.hpp"
#include "backend/gl/ui_layout.hpp"
#include "backend/gl/ui_runs.hpp"

namespace br::render {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(bool gles, std::string& error);
    void set_log(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    // Uploads new glyphs and draws the batch into the bound framebuffer (`target` pixels); with
    // `clip`, only into those pixels.
    void draw(const UiBatch& batch, FontAtlas& font, const RefMapping& mapping, glm::ivec2 target,
              const PixelRect* clip = nullptr);
    // Uploads the glyphs the atlas has rasterised since the last call.
    void upload_glyphs(FontAtlas& font);
    // Changes whenever texels something may already have been drawn with change (the texture was
    // emptied), so what was drawn with it before may read differently. New glyphs leave it: they
    // go into texels no earlier glyph reads, even filtered (the atlas keeps a zero texel between
    // glyphs), so text drawn before them stays as drawn.
    unsigned atlas_version() const { return atlas_version_; }
    // Draws kind `kind` once into one pixel of the bound framebuffer, in draw()'s state, so the
    // driver compiles that kind's program for this framebuffer's format.
    void warm_up_kind(int kind, glm::ivec2 target);
    // Builds and draws, once, the next kind's program that no frame has drawn with yet (into one
    // pixel of the bound framebuffer, which the frame's clear must then cover), so the driver
    // compiles it before that kind first shows. False when every kind has been drawn.
    bool warm_up(glm::ivec2 target);
    bool warmed_up() const { return warm_kind_ >= kShapeKinds; }
    // Hands every kind's program to the driver now, to be finished at its first use: a page
    // that does this a task before its first frame finds them compiled by then.
    void start_programs();
    // Empties the glyph texture, for an atlas that starts over (its glyphs come again).
    void clear_atlas();

private:
    bool build(ShapeKind kind, std::string& error);
    void start_program(int slot);
    const GlProgram* program(ShapeKind kind);
    static int program_slot(ShapeKind kind);  // built at first use; nullptr if it cannot be
    void set_state(glm::ivec2 target);

    bool gles_ = false;
    std::function<void(const std::string&)> log_;
    GlProgram programs_[kShapeKinds];  // one per shape kind, drawn in runs of one kind
    bool built_[kShapeKinds] = {}, ok_[kShapeKinds] = {}, drawn_[kShapeKinds] = {};
    bool started_[kShapeKinds] = {};
    int warm_kind_ = 0;
    unsigned atlas_version_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, font_tex_ = 0;
    UiDrawOrder order_;  // kept to reuse its storage frame after frame
};

}  // namespace br::render
