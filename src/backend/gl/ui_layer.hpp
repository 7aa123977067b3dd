// The UI kept in a window-sized texture between frames: only the pixels whose quads changed are
// drawn again, and one pass per frame puts the layer over the 3D view (stretching the scaled view
// in the same pass), instead of shading every UI shape over again each frame. That pass reads the
// layer only in the tiles the UI can show in; elsewhere it is the stretch alone.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl_program.hpp"
#include "backend/gl/ui_damage.hpp"
#include "backend/gl/ui_renderer.hpp"
#include "backend/gl/ui_tiles.hpp"

namespace br::render {

class UiLayer {
public:
    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    void set_gles(bool gles) { gles_ = gles; }
    // Whether the view a pass reads holds its top row first (see SceneRenderer); set before the
    // first pass.
    void set_scene_rows_from_top(bool on) { scene_rows_from_top_ = on; }
    // Keeps or makes the layer at `size`; false if the driver cannot draw into it (then the UI
    // is drawn straight onto the window instead).
    bool resize(glm::ivec2 size);
    // Brings the layer up to date with `batch`, drawing again only where it differs from the
    // batch drawn last (all of it after a resize or a change of the glyph texture).
    void update(UiRenderer& ui, const UiBatch& batch, FontAtlas& font, const RefMapping& mapping);
    // The layer over what `framebuffer` holds (`size` pixels, the layer's own).
    void draw_over(GLuint framebuffer);
    // The layer over the scaled 3D view in `scene` (a texture of any size), stretched to fill
    // `framebuffer`: the whole frame in one pass.
    void draw_with_scene(GLuint framebuffer, GLuint scene);
    // One more of the layer's draw states made once over the splash, into one pixel of the layer
    // and of `framebuffer`. False once all are.
    bool warm_up(UiRenderer& ui, GLuint framebuffer, glm::ivec2 size, GLuint scene);
    bool warmed_up() const { return warm_step_ >= kShapeKinds + kPasses; }
    // The steps of warm_up that draw only into the layer (each shape kind once), for a frame not
    // shown; false when none is left. The rest draw into the window.
    bool warm_up_offscreen(UiRenderer& ui);
    bool offscreen_warm_up_left() const { return warm_step_ < kShapeKinds; }
    // Pixels drawn again by the last update(), for tests and logs.
    long long last_redrawn() const { return last_redrawn_; }
    // The tile size the pass sorts the window into (kCompositeTile); 0 reads the layer over the
    // whole window, as one rectangle. Takes effect at the next update().
    void set_tile(int pixels) { tile_ = pixels, plan_valid_ = false; }

private:
    // The pass's three forms: the layer alone (blended over what is there), the layer over the
    // view and the view alone.
    enum Pass { kLayer = 0, kLayerOverScene = 1, kScene = 2, kPasses = 3 };
    const GlProgram* program(Pass pass);
    // One form of the pass into the rectangles `rects` of `framebuffer` (`size` pixels).
    void composite(GLuint framebuffer, glm::ivec2 size, Pass pass, GLuint scene,
                   const std::vector<PixelRect>& rects);
    void warm_pass(GLuint framebuffer, glm::ivec2 size, Pass pass, GLuint scene);
    void release();

    bool gles_ = false;
    bool scene_rows_from_top_ = false;
    glm::ivec2 size_{0};
    bool complete_ = false, valid_ = false;
    GLuint fbo_ = 0, texture_ = 0, vao_ = 0;
    GlProgram programs_[kPasses];
    bool built_[kPasses] = {}, ok_[kPasses] = {};
    std::vector<UiVertex> drawn_;  // the batch the layer shows
    int tile_ = kCompositeTile;
    TilePlan plan_;  // where drawn_ can show, in tiles
    bool plan_valid_ = false;
    unsigned atlas_version_ = 0;
    int warm_step_ = 0;
    long long last_redrawn_ = 0;
};

}  // namespace br::render
