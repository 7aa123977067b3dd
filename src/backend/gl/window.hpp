// The game window: SDL2 with an OpenGL 3.3 core (or GLES 3.0) context, input polling, drawing one
// Frame at a time, screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/frame.hpp"
#include "backend/gl/input.hpp"

struct SDL_Window;

namespace br::render {

class FontAtlas;
class Renderer;

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool hidden = false;
    int msaa = -1;  // samples for smooth edges: 0 off, -1 chosen for the GPU (off when software)
    bool gles = false;  // try OpenGL ES 3.0 (what phones and browsers have) before desktop GL
    // Draw the 3D view coarser while frames (from poll to present) run over their time budget.
    // Off, every frame is drawn at full resolution, so a screenshot shows the same pixels each run.
    bool adaptive_3d_scale = false;
    // Count the draws made with GL state no draw before had (`cold_draws`). Each reads the GL
    // state back: free with a driver in the process, a wait for all queued work where every read
    // is a round trip to another process (a browser's GPU process), so a browser turns it off.
    bool count_cold_draws = true;
    std::function<void(const std::string&)> log;  // default: standard error
    // false: no font is read while the window opens; the caller hands one over with adopt_font()
    // (read on another thread meanwhile), and until then texts are not drawn.
    bool load_font = true;
    // Called once, as soon as a shown window is on the screen and before its GL context is made:
    // the caller may put a picture of its own into it meanwhile.
    std::function<void(SDL_Window*)> on_screen;
    // true: the renderer (its programs, buffers, font) is made by a later open_renderer() call,
    // so that a page spreads the opening over two tasks; until then nothing is drawn.
    bool renderer_later = false;
};

class Window {
public:
    // nullptr and a clear message in `error` when no display or no GL context can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The renderer of a window opened with renderer_later; false, with the reason, when it
    // cannot be made.
    bool open_renderer(std::string& error);

    InputFrame poll();  // pumps SDL events
    // Sleeps until an event is waiting (left for poll()) or `timeout_ms` passes.
    void wait_for_events(int timeout_ms);
    // The frame's texts laid out and their glyphs made, nothing drawn (see Renderer).
    void lay_out_text(const Frame& frame);
    // `before_window`: see Renderer::draw (the frame before may be presented there).
    void draw(const Frame& frame, const std::function<void()>& before_window = {});
    // Starts the GPU on the drawn frame without waiting for it, so the caller can get the next
    // frame ready meanwhile; present() then shows it.
    void flush();
    void present();  // shows the drawn frame, holding the frame rate if one is set
    bool save_screenshot(const std::string& png_path);  // the last drawn frame
    std::vector<std::uint8_t> read_pixels();            // the same, RGBA rows from the top
    int samples() const;                                // multisampling in use
    glm::ivec2 size() const;                            // drawable pixels
    // A page that sizes its canvas itself (to a pixel budget) says how many pixels it gave it, and
    // how many samples to draw with from the next frame on.
    void set_drawable_size(glm::ivec2 pixels) { drawable_override_ = pixels; }
    void set_samples(int samples);
    // The 3D view's width and height as a share of the window's, from the next frame on, where
    // the caller judges frame times itself (adaptive_3d_scale off); the UI keeps full resolution.
    void set_view_scale(float scale);
    bool gles() const { return gles_; }
    // Bits of depth the window's own buffer has (0: none, as the game asks for).
    int depth_bits() const;
    // Draws texts with this atlas (and the glyphs already in it) from the next frame on.
    void adopt_font(FontAtlas&& font);
    // Whether the 3D view was made ready, its programs drawn with every state it uses, over the
    // 2D frames so far; and how many draws of 3D frames met a state not drawn with before (where
    // the driver compiles, and the frame takes longer).
    bool warmed_up() const;
    int cold_draws() const;
    // The warm-up's steps that draw nothing into the window, for frames the host does not draw
    // (false when none is left); and whether the rest of it needs drawn 2D frames.
    bool warm_up_between_frames();
    bool warm_up_wants_drawn_frame() const;
    // Hands the UI's programs to the driver now, each finished at its first use; the first frame
    // then waits for no compile a task before it has started.
    void start_ui_programs();
    // Pixels of the kept UI layer drawn again by the last frame (0 when nothing in it changed).
    long long ui_layer_redrawn() const;
    // Glyphs the text atlas holds (each rasterised once, when first asked for).
    std::size_t glyphs_held() const;
    // Frames a second present() holds to (0: as fast as possible, or the display's rate).
    void set_frame_rate(int fps) { frame_rate_ = fps; }

    // The GL context is gone (a browser took its GPU back), and every GL resource with it: the
    // renderer is let go, and nothing is drawn until rebuild_gl(). On the desktop, which never
    // loses its context by itself, the context is ended too, so a test can drive the same path.
    void drop_gl();
    // Makes every GL resource again (programs, meshes, textures, the text atlas, the shadow map,
    // the render targets) on the restored context, or on a new one on the desktop. False, with
    // the reason, when it cannot; drawing stays off then.
    bool rebuild_gl(std::string& error);
    bool has_gl() const { return renderer_ != nullptr; }

private:
    Window() = default;
    bool create(const WindowOptions& options, std::string& error);
    bool make_renderer(bool load_font, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool load_font_ = true;  // as WindowOptions::load_font
    bool video_started_ = false;
    int frame_rate_ = 0;
    int msaa_ = -1;  // asked for, as WindowOptions::msaa; set_samples() changes it
    bool adaptive_3d_scale_ = false;
    bool count_cold_draws_ = true;
    float view_scale_ = 1.0f;
    std::uint64_t last_present_ = 0;
    std::uint64_t frame_started_ = 0;  // when poll() began this frame's work
    bool drawn_since_poll_ = false;
    std::function<void(const std::string&)> log_;
    std::unique_ptr<Renderer> renderer_;
    Frame last_frame_;  // drawn again for a screenshot once its buffer has been shown
    bool frame_in_buffer_ = false;
    glm::ivec2 drawable_override_{0, 0};  // (0, 0): the size SDL reports
    // Tells the renderer how long the work from poll() to here took, once a frame.
    void frame_work_ended();
    PointerTracker pointers_;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace br::render
