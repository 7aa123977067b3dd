// Window and GL context creation (desktop core profile first, then GLES 3.0), drawing, showing.
#include "backend/gl/window.hpp"

#include <cstdio>
#include <utility>

#include "backend/gl/gl.hpp"  // epoxy goes in before SDL

#include <SDL.h>

#include "backend/gl/png_writer.hpp"
#include "backend/gl/renderer.hpp"

namespace br::render {

namespace {

struct ContextKind {
    bool gles;
    int profile, major, minor;
};

constexpr ContextKind kContexts[] = {
    {false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

std::string gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->log_ = options.log ? options.log : [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
    };
    if (!w->create(options, error)) return nullptr;
    return w;
}

bool Window::create(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    video_started_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string failures;
    bool on_screen_called = false;
    ContextKind order[2] = {kContexts[0], kContexts[1]};
    if (options.gles) std::swap(order[0], order[1]);
    for (const ContextKind& kind : order) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The 3D view is drawn into a frame of its own, with depth, and put onto the window's
        // buffer by a pass that needs none: a depth buffer there would be memory (8 MB at
        // 1080x1920 on a software rasteriser) that nothing uses.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow("Bottle Range", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (window_ && !options.hidden && options.on_screen && !on_screen_called) {
            options.on_screen(window_);
            on_screen_called = true;
        }
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = kind.gles;
            break;
        }
        failures += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "no OpenGL context:" + failures;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.hidden ? 0 : 1);  // may fail (virtual displays); harmless
    msaa_ = options.msaa;
    adaptive_3d_scale_ = options.adaptive_3d_scale;
    count_cold_draws_ = options.count_cold_draws;
    load_font_ = options.load_font;
    if (!options.renderer_later && !make_renderer(options.load_font, error)) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointers_.set_window(glm::vec2(w, h));
    log_("window: " + gl_string(GL_RENDERER) + ", " + gl_string(GL_VERSION));
    return true;
}

bool Window::open_renderer(std::string& error) {
    if (renderer_) return true;
    SDL_GL_MakeCurrent(window_, context_);
    return make_renderer(load_font_, error);
}

bool Window::make_renderer(bool load_font, std::string& error) {
    auto renderer = std::make_unique<Renderer>(log_);
    renderer->set_adaptive_scale(adaptive_3d_scale_);
    renderer->set_count_cold_draws(count_cold_draws_);
    renderer->set_view_scale(view_scale_);
    if (!renderer->init(gles_, msaa_, load_font, error)) {
        error = "renderer: " + error;
        return false;
    }
    renderer_ = std::move(renderer);
    return true;
}

void Window::drop_gl() {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // on a lost context its deletes do nothing, as they should
    frame_in_buffer_ = false;
#ifndef __EMSCRIPTEN__
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
#endif
}

bool Window::rebuild_gl(std::string& error) {
    if (renderer_) return true;
    // The window's context attributes are still the ones it was made with.
    if (!context_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The text atlas keeps no copy of what it handed to its texture: it is read and filled afresh.
    return make_renderer(true, error);
}

Window::~Window() {
    renderer_.reset();  // its GL objects go while the context still exists
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    if (drawable_override_.x > 0 && drawable_override_.y > 0) return drawable_override_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::lay_out_text(const Frame& frame) {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->lay_out_text(frame, size());
}

void Window::draw(const Frame& frame, const std::function<void()>& before_window) {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->draw(frame, size(), before_window);
    last_frame_ = frame;
    frame_in_buffer_ = true;
    drawn_since_poll_ = true;
}

void Window::flush() {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    glFlush();
    frame_work_ended();
}

// A frame's work is its poll, its engine step and its drawing; a caller that shows the frame
// before it draws the next one ends it at present(), one that draws ahead at flush(). A frame
// shown after the next poll is not timed at its present, which is the next frame's work.
void Window::frame_work_ended() {
    if (frame_started_ == 0 || !drawn_since_poll_ || !renderer_) return;
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - frame_started_;
    renderer_->frame_took(1000.0 * static_cast<double>(ticks) /
                          static_cast<double>(SDL_GetPerformanceFrequency()));
    frame_started_ = 0;
}

int Window::depth_bits() const {
    if (!context_) return 0;
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE, bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits;
}

void Window::adopt_font(FontAtlas&& font) {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->adopt_font(std::move(font));
}

bool Window::warmed_up() const {
    return renderer_ && renderer_->warmed_up();
}

bool Window::warm_up_between_frames() {
    if (!renderer_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    return renderer_->warm_up_between_frames();
}

void Window::start_ui_programs() {
    if (!renderer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->start_ui_programs();
}

bool Window::warm_up_wants_drawn_frame() const {
    return renderer_ && renderer_->warm_up_wants_drawn_frame();
}

int Window::cold_draws() const {
    return renderer_ ? renderer_->cold_draws() : 0;
}

long long Window::ui_layer_redrawn() const {
    return renderer_ ? renderer_->ui_layer_redrawn() : 0;
}

std::size_t Window::glyphs_held() const {
    return renderer_ ? renderer_->glyphs_held() : 0;
}

int Window::samples() const {
    return renderer_ ? renderer_->samples() : 0;
}

void Window::set_view_scale(float scale) {
    view_scale_ = scale;
    if (renderer_) renderer_->set_view_scale(scale);
}

void Window::set_samples(int samples) {
    msaa_ = samples;
    if (renderer_) renderer_->set_msaa(samples);
}

void Window::present() {
    if (!renderer_) return;
    SDL_GL_SwapWindow(window_);
    renderer_->shown();
    frame_in_buffer_ = false;
    frame_work_ended();
    if (frame_rate_ > 0) {
        const std::uint64_t period =
            SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(frame_rate_);
        const std::uint64_t due = last_present_ + period;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (last_present_ != 0 && now < due) {
            SDL_Delay(static_cast<Uint32>((due - now) * 1000 / SDL_GetPerformanceFrequency()));
        }
    }
    last_present_ = SDL_GetPerformanceCounter();
}

std::vector<std::uint8_t> Window::read_pixels() {
    if (!renderer_) return {};
    SDL_GL_MakeCurrent(window_, context_);
    // A swapped back buffer holds nothing defined: draw the frame again.
    if (!frame_in_buffer_ && !renderer_->frame_survives_swap())
        renderer_->draw(last_frame_, size());
    return renderer_->read_rgba();
}

bool Window::save_screenshot(const std::string& png_path) {
    if (!renderer_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    const std::vector<std::uint8_t> pixels = read_pixels();
    const glm::ivec2 s = renderer_->frame_size();
    const bool ok = write_png(png_path, s.x, s.y, pixels);
    if (!ok) log_("screenshot: cannot write " + png_path);
    return ok;
}

}  // namespace br::render
