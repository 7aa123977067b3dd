// The window mode: the frame loop with the SDL back end, touch/mouse input, sound and optional
// scripts.
#if defined(BR_HAS_WINDOW) && __has_include("platform/gl/window.hpp")

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/host.hpp"
#include "app/options.hpp"
#include "app/scene_view.hpp"
#include "app/script.hpp"
#include "app/window_input.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gl/window.hpp"
#include "platform/ui/ui.hpp"

namespace br {

namespace {

// Start-up and per-frame timings for the benchmarks (only when asked for with --frame-log).
class FrameLog {
public:
    explicit FrameLog(const std::string& path) {
        if (!path.empty()) out_.open(path);
    }
    void presented() {
        if (!out_) return;
        const auto now = std::chrono::steady_clock::now();
        if (first_) {
            out_ << "first_frame_ms " << ms(now - br::process_start()) << "\n";
            // Wall-clock time too, so a launcher can measure from before exec.
            const auto wall = std::chrono::system_clock::now().time_since_epoch();
            out_ << "first_frame_unix_ns "
                 << std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count() << "\n";
            first_ = false;
        } else {
            out_ << "frame_ms " << ms(now - last_) << "\n";
        }
        last_ = now;
    }

private:
    static double ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    std::ofstream out_;
    bool first_ = true;
    std::chrono::steady_clock::time_point last_;
};

class WindowLoop {
public:
    WindowLoop(Host& host, render::Window& window, FrameLog& log)
        : host_(host), window_(window), log_(log), input_(host, view_) {}

    // Reads input, runs one engine frame and draws it; false once the player closed the window.
    bool tick(float dt) {
        if (!handle_input()) return false;
        host_.engine().frame(dt);
        draw();
        return true;
    }
    void draw() {
        window_.draw(view_.build(host_.engine(), host_.ads(), input_.pressed()));
        window_.present();
        log_.presented();
    }
    bool handle_input() { return input_.apply(window_.poll()); }

private:
    Host& host_;
    render::Window& window_;
    FrameLog& log_;
    SceneView view_;
    WindowInput input_;
};

void start_scene(Engine& engine, const std::string& scene) {
    if (scene.empty()) {
        engine.load_scene(0);
    } else if (scene.find_first_not_of("0123456789") == std::string::npos) {
        engine.load_scene(std::stoi(scene));
    } else {
        engine.load_scene(scene);
    }
    engine.apply_pending_load();
}

int run_script_in_window(Host& host, WindowLoop& loop, render::Window& window,
                         const AppOptions& options) {
    std::ifstream file(options.script);
    if (!file) {
        std::fprintf(stderr, "cannot read script %s\n", options.script.c_str());
        return 2;
    }
    ScriptRunner runner(host, [&loop] {
        loop.handle_input();
        loop.draw();
    });
    const int code = runner.run(file);
    loop.draw();
    if (!options.screenshot.empty() && !window.save_screenshot(options.screenshot)) {
        std::fprintf(stderr, "could not save %s\n", options.screenshot.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace

int run_window(const AppOptions& options) {
    std::string error;
    render::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    auto window = render::Window::open(wo, error);
    if (!window) {
        std::fprintf(stderr, "cannot open the game window: %s\n", error.c_str());
        return 1;
    }
    auto audio = render::Audio::open(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    SpeakerSink speaker(*audio);
    HostOptions ho;
    ho.data_dir = options.data_dir;
    ho.temporary_store = !options.script.empty() && options.data_dir.empty();
    ho.audio = &speaker;
    ho.content = options.content;
    Host host(ho);
    host.device().set_launch_links(options.script.empty());
    host.engine().log().set_echo(true);
    FrameLog frame_log(options.frame_log);
    WindowLoop loop(host, *window, frame_log);
    start_scene(host.engine(), options.scene);
    if (!options.script.empty()) return run_script_in_window(host, loop, *window, options);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (;;) {
        const int fps =
            host.engine().target_frame_rate() > 0 ? host.engine().target_frame_rate() : 60;
        const auto budget = std::chrono::duration<double>(1.0 / fps);
        auto now = clock::now();
        if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
        now = clock::now();
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        if (!loop.tick(dt)) break;
    }
    return 0;
}

}  // namespace br

#endif
