// One frame from data to pixels: the 3D view, then the UI on top, into the window's back buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/font.hpp"
#include "backend/gl/frame.hpp"
#include "backend/gl/render_scale.hpp"
#include "backend/gl/render_target.hpp"
#include "backend/gl/scaled_target.hpp"
#include "backend/gl/scene_renderer.hpp"
#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_layer.hpp"
#include "backend/gl/ui_renderer.hpp"

namespace br::render {

class Renderer {
public:
    explicit Renderer(std::function<void(const std::string&)> log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. `msaa`: samples for edge smoothing (0 = off, < 0 = 4 on a
    // graphics card, off on a software rasteriser, where it would double the frame time).
    // `load_font` false: the caller fills font() itself.
    bool init(bool gles, int msaa, bool load_font, std::string& error);
    // Draws into the window's back buffer. `before_window` runs once, after the drawing into the
    // frame's own textures (the 3D view, the UI layer) and before the first into the back buffer:
    // a caller that draws ahead shows the frame before there, while the GPU starts on this one.
    // Lays out the frame's texts at that size, rasterising the glyphs they need, and draws
    // nothing: a page does it a task before its first frame, which then only draws.
    void lay_out_text(const Frame& frame, glm::ivec2 drawable);
    void draw(const Frame& frame, glm::ivec2 drawable,
              const std::function<void()>& before_window = {});
    // The drawn frame, RGBA rows from the top; only valid until the buffers are swapped unless
    // frame_survives_swap().
    std::vector<std::uint8_t> read_rgba() const { return target_.read_rgba(); }
    bool frame_survives_swap() const { return target_.samples() > 0; }
    glm::ivec2 frame_size() const { return target_.size(); }
    int samples() const { return target_.samples(); }
    // Samples from the next frame on; ignored once the GPU has refused a multisampled frame.
    void set_msaa(int samples) { msaa_ = msaa_refused_ ? 0 : samples; }
    FontAtlas& font() { return font_; }
    bool warmed_up() const {
        return ui_.warmed_up() && scene_.warmed_up() &&
               (target_.samples() > 0 || layer_.warmed_up());
    }
    int cold_draws() const { return scene_.cold_draws(); }
    // A step of the warm-up that draws nothing into the window, for a frame the host does not
    // draw; false when none such is left (the rest is made by drawn 2D frames).
    bool warm_up_between_frames();
    // Whether what is left of the warm-up needs drawn 2D frames (it puts a pixel into the
    // window's buffer, which the frame's own clear covers).
    bool warm_up_wants_drawn_frame() const;
    void start_ui_programs() { ui_.start_programs(); }
    void set_count_cold_draws(bool on) { scene_.set_count_cold_draws(on); }
    long long ui_layer_redrawn() const { return layer_.last_redrawn(); }
    std::size_t glyphs_held() const { return font_.glyph_count(); }
    // Whether the 3D view follows the frame-time budget (drawn coarser while frames run long);
    // off, it is always drawn at the window's resolution, as screenshots and tests need.
    void set_adaptive_scale(bool on) { adaptive_scale_ = on; }
    // The 3D view's scale when the adaptive one is off (a host that judges frames itself).
    void set_view_scale(float scale) { view_scale_ = std::clamp(scale, 0.1f, 1.0f); }
    // The frames drawn so far are on the screen: nothing they queued is left to wait for.
    void shown() { scene_.publish_shadows(); }
    // How long the last frame's work took, for the adaptive scale.
    void frame_took(double ms);
    // Draws with `font` from the next frame on; the texture is emptied for the glyphs it brings.
    void adopt_font(FontAtlas&& font);

private:
    void draw_3d(const Frame& frame, GLuint framebuffer, bool layered);
    void warm_up(GLuint framebuffer);
    bool warm_up_scene(GLuint framebuffer);
    void update_layer();
    void finish_layer_warm_up(GLuint framebuffer);
    void reach_window();
    void rasterise_digits(int count);

    std::function<void(const std::string&)> log_;
    int msaa_ = 0;
    bool msaa_refused_ = false;
    long frames_ = 0;
    static constexpr int kDigits = 10;
    int digits_ = 0;  // of 0-9, how many the atlas was asked for
    FontAtlas font_;
    UiBatch batch_{&font_};
    SceneRenderer scene_;
    UiRenderer ui_;
    UiLayer layer_;  // the UI of 3D frames, kept between them
    RenderTarget target_;
    bool adaptive_scale_ = false;
    float view_scale_ = 1.0f;
    RenderScale scale_;
    // Where the 3D view is drawn unless multisampled, at any scale: the window's own buffer has
    // no depth.
    ScaledTarget scaled_;
    // The scaled frame holds the 3D view last drawn into it, untouched since.
    bool view_kept_ = false;
    bool unscaled_logged_ = false;
    bool stretch_warmed_ = false;
    GLsync warm_fence_ = nullptr;  // the GPU's end of the last warm-up step between frames  // the
                                   // warm-up's stretch of the view onto the window is drawn
    std::function<void()> before_window_;
};

}  // namespace br::render
