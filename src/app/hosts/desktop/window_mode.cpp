// The window mode: the frame loop with the SDL back end, touch/mouse input, sound and optional
// scripts.
#if defined(BR_HAS_WINDOW) && __has_include("backend/gl/window.hpp")

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/frame_pacer.hpp"
#include "app/host.hpp"
#include "app/hosts/desktop/first_picture.hpp"
#include "app/hosts/desktop/x11_picture.hpp"
#include "app/options.hpp"
#include "app/redraw_rule.hpp"
#include "app/scene_view.hpp"
#include "app/screen_presence.hpp"
#include "app/script.hpp"
#include "app/stop_signals.hpp"
#include "app/store_notice.hpp"
#include "app/window_input.hpp"
#include "backend/audio/audio.hpp"
#include "backend/gl/ui_compose.hpp"
#include "backend/gl/window.hpp"
#include "level/complete_failed.hpp"
#include "platform/ui/ui.hpp"

namespace br {

namespace {

// Start-up and per-frame timings for the benchmarks (only when asked for with --frame-log).
class FrameLog {
public:
    explicit FrameLog(const std::string& path) {
        if (!path.empty()) out_.open(path);
    }
    // `warmed_up` and `cold_draws` as Window reports them: a line when the 3D view is ready and a
    // line whenever a frame drew with a state never drawn with before.
    void presented(bool warmed_up, int cold_draws) {
        if (!out_) return;
        if (warmed_up && !warmed_up_) out_ << "warmed_up\n";
        if (cold_draws != cold_draws_) out_ << "cold_draws " << cold_draws - cold_draws_ << "\n";
        warmed_up_ = warmed_up;
        cold_draws_ = cold_draws;
        const auto now = std::chrono::steady_clock::now();
        if (first_) stamp("first_frame", now);
        if (first_gl_) {
            stamp("first_gl_frame", now);
        } else {
            out_ << "frame_ms " << ms(now - last_) << "\n";
        }
        first_ = first_gl_ = false;
        last_ = now;
    }
    // A line of its own (the screen left or come back to), written out at once.
    void note(const std::string& line) {
        if (!out_) return;
        out_ << line << "\n";
        out_.flush();
    }
    // The window shows the first frame's picture, drawn without GL, before any GL frame.
    void shown_without_gl() {
        if (!out_ || !first_) return;
        stamp("first_frame", std::chrono::steady_clock::now());
        first_ = false;
    }

private:
    static double ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    void stamp(const char* what, std::chrono::steady_clock::time_point now) {
        out_ << what << "_ms " << ms(now - br::process_start()) << "\n";
        // Wall-clock time too, so a launcher can measure from before exec.
        const auto wall = std::chrono::system_clock::now().time_since_epoch();
        out_ << what << "_unix_ns "
             << std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count() << "\n";
    }
    std::ofstream out_;
    bool first_ = true;     // nothing shown yet
    bool first_gl_ = true;  // no GL frame shown yet
    bool warmed_up_ = false;
    int cold_draws_ = 0;
    std::chrono::steady_clock::time_point last_;
};

// A small strip that stays while progress cannot be saved, so a player knows before they quit. It
// sits on the bottom edge, clear of the top banner, the menu's buttons and the fire button.
void add_unsaved_notice(render::Frame& frame) {
    render::UiItem strip;
    strip.kind = render::UiKind::Panel;
    strip.center = {render::kRefWidth / 2, render::kRefHeight - 34};
    strip.size = {640, 52};
    strip.color = {0.55f, 0.08f, 0.06f, 0.85f};
    strip.corner = 26;
    render::UiItem text;
    text.kind = render::UiKind::Text;
    text.center = strip.center;
    text.size = strip.size;
    text.text = "Progress is not being saved";
    text.font_px = 32;
    frame.ui.push_back(strip);
    frame.ui.push_back(text);
}

// Another game owns the data folder: say so on screen until the player closes the window (or a
// few seconds pass), never touching the folder.
void show_refusal(render::Window& window, std::chrono::seconds how_long) {
    render::Frame frame;
    frame.show_3d = false;
    render::UiItem panel;
    panel.center = {render::kRefWidth / 2, render::kRefHeight / 2};
    panel.size = {960, 520};
    panel.color = {0.1f, 0.12f, 0.16f, 0.95f};
    frame.ui.push_back(panel);
    const char* const lines[] = {"The game is already running", "with this save folder.",
                                 "Close the other game first."};
    float y = render::kRefHeight / 2 - 130;
    for (const char* line : lines) {
        render::UiItem text;
        text.kind = render::UiKind::Text;
        text.center = {render::kRefWidth / 2, y};
        text.size = {900, 90};
        text.text = line;
        text.font_px = 54;
        frame.ui.push_back(text);
        y += 130;
    }
    const auto until = std::chrono::steady_clock::now() + how_long;
    do {
        const render::InputFrame in = window.poll();
        if (in.quit || in.escape || stop_requested() != 0) break;
        window.draw(frame);
        window.present();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (std::chrono::steady_clock::now() < until);
}

// What the first frame needs besides the window: the store, the engine with its start-up scene
// and the font with that frame's glyphs. None of it needs GL, so it is made on a helper thread
// while the main thread creates the window and its GL context, most of the wait before the first
// frame.
struct Prepared {
    std::unique_ptr<Host> host;
    render::FontAtlas font;
    // The first frame drawn on the CPU for an X11 window to show before its GL context exists
    // (empty when it would not be shown).
    std::vector<std::uint32_t> picture;
};

// Only a window of the asked size can show the picture: a full-screen one takes the display's.
bool wants_picture(const AppOptions& options) {
    return !options.fullscreen && x11_likely();
}

std::unique_ptr<Prepared> prepare(const HostOptions& ho, const AppOptions& options) {
    auto p = std::make_unique<Prepared>();
    p->font.load({}, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    p->host = std::make_unique<Host>(ho);
    Host& host = *p->host;
    if (!host.refusal().empty()) return p;
    host.device().set_launch_links(options.script.empty());
    host.engine().log().set_echo(true);
    start_scene(host.engine(), options.scene);
    SceneView view;
    render::Frame first = view.build(host.engine(), host.ads(), nullptr);
    if (host.prefs().saving_fails()) add_unsaved_notice(first);
    const glm::ivec2 size(options.width, options.height);
    render::rasterise_glyphs(p->font, first, size);
    if (!first.show_3d && wants_picture(options))
        p->picture = draw_first_picture(first, p->font, size, kX11Layout);
    return p;
}

// Each frame is drawn ahead and shown by the next one: after drawing frame N the GPU gets it at
// once, and the main thread polls, steps and builds frame N+1 and queues its 3D view and UI layer
// while the GPU draws N's last pass; only then does it show N (waiting for whatever of N is left)
// and draw N+1 into the window's buffer. Run the other way, the GPU would sit idle during the
// engine step and the 3D view's setting up, and the main thread idle during the last pass.
class WindowLoop {
public:
    WindowLoop(Host& host, render::Window& window, render::Audio& audio, FrameLog& log)
        : host_(host), window_(window), audio_(audio), log_(log), input_(host, view_) {}

    // Plays in real time for `seconds` (for good when negative): the screen rule, a frame at the
    // engine's rate, drawn only when the picture changed. False once the player closed the window.
    bool run_live(double seconds) {
        const double until =
            seconds < 0 ? std::numeric_limits<double>::infinity() : seconds_now() + seconds;
        FramePacer pacer(seconds_now());
        if (seconds >= 0) log_.note("live " + game_clock());
        while (seconds_now() < until) {
            // A stop signal ends the game (or the script's live command) as closing it does.
            if (stop_requested() != 0) return true;
            if (presence_.on_screen()) wait_for_frame(pacer);
            const render::InputFrame in = window_.poll();
            presence_.apply(in);
            const ScreenPresence::Change change = presence_.take_change();
            if (change == ScreenPresence::Change::Left) leave();
            if (change == ScreenPresence::Change::Returned) come_back(pacer);
            if (!presence_.on_screen()) {
                if (!input_.apply(without_actions(in))) return false;
                window_.wait_for_events(100);  // no frame, no game time: asleep until an event
                continue;
            }
            if (!input_.apply(in)) return false;
            reap_links();  // a link's opener that has ended is collected at once
            host_.engine().frame(pacer.start(seconds_now()));
            draw_if_changed(in);
        }
        return true;
    }
    // Draws the engine's state as it is now, showing the frame drawn before on the way. The first
    // frame is shown at once: nothing precedes it to overlap, and it is the start-up's figure.
    void draw() { draw_frame(build()); }
    // Shows the frame drawn last, if it has not been shown yet.
    void present() {
        if (!drawn_) return;
        drawn_ = false;
        window_.present();
        log_.presented(drawn_warm_, drawn_cold_);
        if (!presented_) audio_.begin_clips();  // not before: it would slow the first frame
        presented_ = true;
    }
    bool handle_input() { return input_.apply(window_.poll()); }

private:
    static double seconds_now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Ahead of time, the drawn frame is shown before the wait rather than after the next frame's
    // step: drawing ahead only pays when frames run late, and would show every frame a wait later.
    void wait_for_frame(const FramePacer& pacer) {
        const int rate = host_.engine().target_frame_rate();
        if (double wait = pacer.wait(seconds_now(), rate); wait > 0) {
            present();
            wait = pacer.wait(seconds_now(), rate);  // less what showing the frame took
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    // Away, the window's events still count for closing it and for the game's own app pause,
    // never as taps or keys.
    static render::InputFrame without_actions(render::InputFrame in) {
        in.pointer.clear();
        in.fire = in.escape = false;
        return in;
    }
    void leave() {
        audio_.set_suspended(true);
        log_.note("off_screen " + game_clock());
    }
    void come_back(FramePacer& pacer) {
        log_.note("on_screen " + game_clock());
        audio_.set_suspended(false);
        pacer.restart(seconds_now());
        ScreenPresence::on_return(host_.engine());
        redraw_.forget();  // what the window showed may be gone
    }
    std::string game_clock() const {
        return fmt::format("game_time {} countdown {}", host_.engine().time(),
                           complete_failed::timeleft);
    }
    render::Frame build() {
        render::Frame frame = view_.build(host_.engine(), host_.ads(), input_.pressed());
        if (host_.prefs().saving_fails()) add_unsaved_notice(frame);
        const double now = seconds_now();
        notice_.poll(host_.prefs(), now);
        notice_.add_to(frame, now);
        return frame;
    }
    void draw_if_changed(const render::InputFrame& in) {
        const render::Frame frame = build();
        const double now = seconds_now();
        // The renderer readies the 3D view over the 2D frames before it (the splash): in frames
        // not drawn, and in drawn ones only for what must draw into the window.
        const bool warming = !frame.show_3d && window_.warm_up_wants_drawn_frame();
        const auto full_rate = [&] {
            return input_.touching() || !in.pointer.empty() ||
                   ScreenPresence::level_in_play(host_.engine());
        };
        if (!redraw_.wants(frame, window_.size(), now, warming, full_rate)) {
            window_.warm_up_between_frames();
            return;
        }
        draw_frame(frame);
        redraw_.drawn(frame, window_.size(), now);
    }
    void draw_frame(const render::Frame& frame) {
        window_.draw(frame, [this] { present(); });
        drawn_ = true;
        // The log's line for this frame says what drawing this frame met, not the next one.
        drawn_warm_ = window_.warmed_up();
        drawn_cold_ = window_.cold_draws();
        if (!presented_) {
            present();
        } else {
            window_.flush();
        }
    }

    Host& host_;
    render::Window& window_;
    render::Audio& audio_;
    FrameLog& log_;
    bool presented_ = false;
    bool drawn_ = false;  // a frame is drawn and not shown yet
    bool drawn_warm_ = false;
    int drawn_cold_ = 0;
    SceneView view_;
    WindowInput input_;
    StoreNotice notice_;
    ScreenPresence presence_;
    RedrawRule redraw_;
};

int run_script_in_window(Host& host, WindowLoop& loop, render::Window& window,
                         const AppOptions& options) {
    std::ifstream file(options.script);
    if (!file) {
        std::fprintf(stderr, "cannot read script %s\n", options.script.c_str());
        return 2;
    }
    // Closing the window ends the script after that frame, as it ends the game.
    ScriptRunner runner(host, [&loop, &runner] {
        if (!loop.handle_input()) runner.request_stop("the window was closed", 1);
        loop.draw();
    });
    runner.set_live([&loop](double seconds) { return loop.run_live(seconds); });
    const int code = runner.run(file);
    // The screenshot is the script's end state, read before that frame is shown.
    loop.draw();
    const bool shot = options.screenshot.empty() || window.save_screenshot(options.screenshot);
    loop.present();
    if (!shot) {
        std::fprintf(stderr, "could not save %s\n", options.screenshot.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace

int run_window(const AppOptions& options) {
    auto audio = render::Audio::open(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }, false);
    SpeakerSink speaker(*audio);
    HostOptions ho;
    ho.data_dir = options.data_dir;
    ho.temporary_store = !options.script.empty() && options.data_dir.empty();
    ho.audio = &speaker;
    ho.content = options.content;
    auto preparing = std::async(std::launch::async, prepare, ho, options);
    FrameLog frame_log(options.frame_log);
    std::unique_ptr<Prepared> prepared;

    std::string error;
    render::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.adaptive_3d_scale = options.screenshot.empty();  // a screenshot is always full scale
    wo.load_font = false;
    wo.on_screen = [&](SDL_Window* w) {
        prepared = preparing.get();
        const glm::ivec2 size(options.width, options.height);
        if (!prepared->picture.empty() && x11_show(w, prepared->picture, size))
            frame_log.shown_without_gl();
        std::vector<std::uint32_t>().swap(prepared->picture);
    };
    auto window = render::Window::open(wo, error);
    if (!prepared) prepared = preparing.get();
    if (!window) {
        std::fprintf(stderr, "cannot open the game window: %s\n", error.c_str());
        return 1;
    }
    window->adopt_font(std::move(prepared->font));
    Host& host = *prepared->host;
    if (!host.refusal().empty()) {
        std::fprintf(stderr, "%s\n", host.refusal().c_str());
        // A script run only draws it once, for its screenshot.
        show_refusal(*window, std::chrono::seconds(options.script.empty() ? 6 : 0));
        if (!options.screenshot.empty()) window->save_screenshot(options.screenshot);
        return 1;
    }
    WindowLoop loop(host, *window, *audio, frame_log);
    if (!options.script.empty())
        return host.finish(run_script_in_window(host, loop, *window, options));

    loop.run_live(-1);
    loop.present();  // the last frame drawn
    return host.finish(0);
}

}  // namespace br

#endif
