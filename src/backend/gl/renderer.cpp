// The frame's passes in order, and the target's life cycle.
#include "backend/gl/renderer.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "backend/gl/ui_compose.hpp"

namespace br::render {

Renderer::Renderer(std::function<void(const std::string&)> log) : log_(log), scene_(log) {}

Renderer::~Renderer() {
    if (warm_fence_) glDeleteSync(warm_fence_);
}

bool Renderer::init(bool gles, int msaa, bool load_font, std::string& error) {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const std::string name = renderer ? reinterpret_cast<const char*>(renderer) : "";
    const bool software = name.find("llvmpipe") != std::string::npos ||
                          name.find("softpipe") != std::string::npos ||
                          name.find("SwiftShader") != std::string::npos;
    msaa_ = msaa >= 0 ? msaa : (software ? 0 : 4);
    // A rasteriser on the CPU has never had the time for the 3D view at the window's full
    // resolution (twice the budget or more, whatever the size or thread count): it starts at
    // the half-size view and moves where frames leave room or run over, rather than stuttering
    // through a window of frames first.
    RenderScale::Settings scale;
    scale.start_step = software ? RenderScale::kSoftwareStartStep : 0;
    scale_ = RenderScale(scale);
    scene_.set_shadow_copy(software);
    ui_.set_log(log_);
    layer_.set_gles(gles);
    scaled_.set_gles(gles);
    // The view is drawn into the scaled frame as the window holds its rows, so that it comes out
    // as it would have straight in the window.
    scaled_.set_rows_from_top(can_draw_rows_from_top(gles));
    layer_.set_scene_rows_from_top(scaled_.rows_from_top());
    if (!scene_.init(gles, error) || !ui_.init(gles, error)) return false;
    if (load_font) font_.load({}, log_);
    return true;
}

void Renderer::adopt_font(FontAtlas&& font) {
    font_ = std::move(font);
    digits_ = 0;
    ui_.clear_atlas();
}

// Every path calls this before it first draws into the window's buffer, and once more at the end:
// the caller's before_window runs at the first.
void Renderer::reach_window() {
    if (!before_window_) return;
    const std::function<void()> call = std::move(before_window_);
    before_window_ = nullptr;
    call();
}

void Renderer::lay_out_text(const Frame& frame, glm::ivec2 drawable) {
    batch_.clear();
    compose_frame_ui(batch_, frame, RefMapping::fit(glm::vec2(drawable)));
}

void Renderer::draw(const Frame& frame, glm::ivec2 drawable,
                    const std::function<void()>& before_window) {
    before_window_ = before_window;
    if (!target_.resize(drawable, msaa_) && msaa_ > 0) {
        if (log_) log_("render: multisampled frame unavailable; drawing without it");
        msaa_ = 0;
        msaa_refused_ = true;
        target_.resize(drawable, 0);
    }
    const GLuint fbo = target_.draw_framebuffer();
    const RefMapping mapping = RefMapping::fit(glm::vec2(target_.size()));
    batch_.clear();
    compose_frame_ui(batch_, frame, mapping);
    // After this frame's own glyphs, so they sit in the atlas where they always did.
    if (frame.show_3d) rasterise_digits(kDigits);
    // 3D frames keep the UI in a layer, drawn again only where it changes. Multisampled frames
    // (graphics cards) draw it straight on: shading it is cheap there, and a stretch cannot
    // write into them.
    const bool layered = frame.show_3d && target_.samples() == 0 && layer_.resize(target_.size());
    if (frame.show_3d) {
        draw_3d(frame, fbo, layered);
    } else {
        reach_window();
        // From the second frame on (the first is shown sooner without), 2D frames such as the
        // splash get the 3D view ready a slice each.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (frames_ > 0) warm_up(fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, target_.size().x, target_.size().y);
        glClearColor(kFlatBackground.r, kFlatBackground.g, kFlatBackground.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    reach_window();
    if (!layered) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        ui_.draw(batch_, font_, mapping, target_.size());
    }
    target_.finish();
    ++frames_;
}

void Renderer::update_layer() {
    layer_.update(ui_, batch_, font_, RefMapping::fit(glm::vec2(target_.size())));
}

// One slice of getting the 3D view ready, in the order its first frame needs the pieces. The
// view's draws are made into the frame its own frames draw into (a driver keys its program
// variants on the target's formats): the scaled frame, at one pixel, unless multisampled.
void Renderer::warm_up(GLuint framebuffer) {
    view_kept_ = false;  // its draws go into the scaled frame
    if (ui_.warm_up(target_.size())) return;
    if (!scene_.warmed_up()) {
        if (warm_up_scene(framebuffer)) return;
        if (!scene_.warmed_up()) return;
    }
    const bool scaled = target_.samples() == 0 && scaled_.size() == glm::ivec2(1);
    if (scaled && !stretch_warmed_) {
        // As full-scale frames copy; a frame of its own, as each of the layer's passes has: a
        // browser's shown frame waits for what the driver compiles for it.
        scaled_.stretch_onto(framebuffer, glm::ivec2(1));
        stretch_warmed_ = true;
        return;
    }
    stretch_warmed_ = true;
    if (!layer_.warm_up(ui_, framebuffer, target_.size(), scaled ? scaled_.texture() : 0))
        rasterise_digits(2);
}

// One step of the 3D view's own warm-up; true while more are left.
bool Renderer::warm_up_scene(GLuint framebuffer) {
    view_kept_ = false;  // its draws may go into the scaled frame
    const bool scaled = target_.samples() == 0 && scaled_.resize(glm::ivec2(1));
    const GLuint view = scaled ? scaled_.framebuffer() : framebuffer;
    scene_.set_rows_from_top(scaled && scaled_.rows_from_top());
    return scene_.warm_up(view, scaled ? scaled_.size() : target_.size());
}

// The 3D view's steps draw into frames of their own (the scaled frame, or the multisampled one),
// never into the window's buffer, so a frame that is not shown can take them. The next step waits
// until the GPU has done the last one: a browser reads a shown canvas back, which waits for
// everything queued, so queueing steps faster than the GPU compiles them only moves the wait into
// the next shown frame.
bool Renderer::warm_up_between_frames() {
    if (frames_ == 0) return false;
    if (warm_fence_) {
        if (glClientWaitSync(warm_fence_, 0, 0) == GL_TIMEOUT_EXPIRED) return true;
        glDeleteSync(warm_fence_);
        warm_fence_ = nullptr;
    }
    if (!scene_.warmed_up()) {
        const bool offscreen = (target_.samples() == 0 && scaled_.resize(glm::ivec2(1))) ||
                               target_.draw_framebuffer() != 0;
        if (!offscreen) return false;
        warm_up_scene(target_.draw_framebuffer());
    } else if (target_.samples() > 0 || !layer_.warm_up_offscreen(ui_)) {
        return false;
    }
    warm_fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // a fence not yet sent to the GPU never signals
    return true;
}

bool Renderer::warm_up_wants_drawn_frame() const {
    if (warmed_up() || warm_fence_) return false;
    if (!ui_.warmed_up()) return true;
    const bool offscreen = target_.samples() > 0 || scaled_.size() == glm::ivec2(1) || frames_ == 0;
    if (!scene_.warmed_up()) return !offscreen;
    return !layer_.offscreen_warm_up_left();
}

// A 3D frame with no 2D frames before it to warm up over (a script that starts in play) makes what
// the layer's warm-up has left now, rather than at the first frame that meets it in play (the
// view's tiles without UI, a first drawn when a window closes, cost that frame 6 ms). Its
// one-pixel draws lie under the frame's composite, and the layer, which a shape kind's warm-up
// drew into, is drawn again.
void Renderer::finish_layer_warm_up(GLuint framebuffer) {
    if (layer_.warmed_up()) return;
    while (layer_.warm_up(ui_, framebuffer, target_.size(), scaled_.texture())) {
    }
    update_layer();
}

// Countdowns and scores show digits for the first time in play, and each new glyph cost its frame
// a millisecond or more of rasterising on a small machine. They are made before play instead: a
// few a frame over the splash, or the rest at the first 3D frame, which makes the 3D view's
// pieces too.
void Renderer::rasterise_digits(int count) {
    for (; digits_ < kDigits && count > 0; ++digits_, --count)
        font_.glyph(static_cast<char32_t>(U'0' + digits_));
}

// Without multisampling the 3D view is drawn into the scaled frame, which has a depth buffer, so
// the window's own buffer needs none. Below full scale the pass that puts the UI over it stretches
// it on the way; at full scale it is copied and the UI blended over it, as when it was drawn
// straight into the window, which leaves the same bits (the one pass rounds a step differently).
// Multisampled frames (graphics cards) are drawn at full scale, straight into: they have their own
// depth, and a stretch cannot write into them.
void Renderer::draw_3d(const Frame& frame, GLuint framebuffer, bool layered) {
    const glm::ivec2 full = target_.size();
    if (target_.samples() == 0) {
        const float scale = adaptive_scale_ ? scale_.scale() : view_scale_;
        const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(full) * scale)), 1);
        const bool kept = view_kept_ && scaled_.size() == size;
        if (scaled_.resize(size)) {
            scene_.set_rows_from_top(scaled_.rows_from_top());
            scene_.draw(frame, size, scaled_.framebuffer(), kept);
            view_kept_ = true;
            if (layered) update_layer();
            reach_window();
            if (layered) finish_layer_warm_up(framebuffer);
            if (layered && size != full) {
                layer_.draw_with_scene(framebuffer, scaled_.texture());
            } else {
                scaled_.stretch_onto(framebuffer, full);
                if (layered) layer_.draw_over(framebuffer);
            }
            return;
        }
        if (log_ && !unscaled_logged_)
            log_("render: no frame for the 3D view; drawn into the window, which has no depth");
        unscaled_logged_ = true;
    }
    scaled_.shrink();
    view_kept_ = false;
    reach_window();
    scene_.set_rows_from_top(false);
    scene_.draw(frame, full, framebuffer);
    if (layered) {
        update_layer();
        layer_.draw_over(framebuffer);
    }
}

void Renderer::frame_took(double ms) {
    if (!adaptive_scale_ || !scale_.frame(ms, RenderScale::budget_ms(target_.size()))) return;
    if (log_)
        log_("render: 3D view at " + std::to_string(static_cast<int>(scale_.scale() * 100.0f)) +
             " % of the window's width and height");
}

}  // namespace br::render
