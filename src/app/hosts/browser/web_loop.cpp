// The browser's frame loop: the same input mapping, scene view and renderer as the desktop window.
#include "app/hosts/browser/web_loop.hpp"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/hosts/browser/browser.hpp"
#include "content/content_file.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

namespace br::web {

namespace {

void console(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool software_renderer(const std::string& gpu) {
    for (const char* name : {"SwiftShader", "llvmpipe", "softpipe"})
        if (gpu.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<WebLoop> WebLoop::create() {
    return std::unique_ptr<WebLoop>(new WebLoop());
}

// Each step is one task of the page's, a few tens of ms at most on a slow phone; the browser
// paints and takes input between them.
WebLoop::Start WebLoop::start_step(std::string& error) {
    switch (start_steps_++) {
        case 0:
            return open_canvas(error) ? Start::More : Start::Failed;
        case 1:
            if (!window_->open_renderer(error)) {
                console("cannot draw on the game's canvas: " + error);
                error = "The browser's WebGL 2 cannot draw the game (" + error + ").";
                return Start::Failed;
            }
            window_->start_ui_programs();  // compiled by the GPU while the next steps run
            audio_ = render::Audio::open(console);
            speaker_ = std::make_unique<SpeakerSink>(*audio_);
            return Start::More;
        case 2:
            return read_content(error) ? Start::More : Start::Failed;
        case 3:
            host_ = std::make_unique<Host>(host_options_);
            host_options_ = {};
            return Start::More;
        case 4:
            load_first_scene();
            return Start::More;
        default:
            // The splash's glyphs, at the size the first frame draws them, so that it only draws.
            fit_canvas();
            window_->lay_out_text(view_.build(host_->engine(), host_->ads(), nullptr));
            return Start::Done;
    }
}

bool WebLoop::open_canvas(std::string& error) {
    render::WindowOptions wo;
    const glm::vec2 css = canvas_size();
    wo.width = std::max(64, static_cast<int>(css.x));
    wo.height = std::max(64, static_cast<int>(css.y));
    wo.msaa = 0;  // the pixel budget chooses, from the first frame on
    // The pixel budget chooses the 3D view's scale from the time between frames: the renderer's
    // own clock would time only the page's handing of work to the GPU process.
    wo.adaptive_3d_scale = false;
    wo.count_cold_draws = false;  // every GL read waits for the GPU process
    wo.log = console;
    wo.renderer_later = true;  // made by the next step: two shorter tasks
    std::string why;
    window_ = render::Window::open(wo, why);
    if (!window_) {
        console("cannot open the game's canvas: " + why);
        error = "The browser gave the game no WebGL 2 drawing surface (" + why + ").";
        return false;
    }
    gpu_ = gpu_name();
    // A renderer on the CPU settles at the coarsest level whatever it starts at (its frames run
    // over the budget at every finer one): starting there spares the first seconds of play the
    // slow frames that would take it there, and the budget still tries finer levels once frames
    // keep time.
    if (software_renderer(gpu_)) {
        PixelBudget::Settings coarse;
        coarse.start_level = coarse.levels - 1;
        pixels_ = PixelBudget(coarse);
    }
    return true;
}

bool WebLoop::read_content(std::string& error) {
    host_options_.data_dir = kDataDir;
    host_options_.audio = speaker_.get();
    try {
        host_options_.content = load_catalogue();
    } catch (const ContentError& e) {
        console(std::string("bad content: ") + e.what());
        error = std::string("The game's content is damaged (") + e.what() + ").";
        return false;
    }
    return true;
}

void WebLoop::load_first_scene() {
    host_->engine().log().set_echo(true);
    host_->device().set_network(page_online());
    input_ = std::make_unique<WindowInput>(*host_, view_);
    host_->engine().load_scene(0);
    host_->engine().apply_pending_load();
    seen_commits_ = host_->prefs().commits();
    progress_print_ = progress_fingerprint(host_->prefs().entries());
    pacer_ = FramePacer(now_ms() / 1000.0);
}

WebLoop::~WebLoop() {
    if (!host_) return;
    host_.reset();  // commits what is still dirty
    save_storage();
}

void WebLoop::animation_frame() {
    if (context_lost_ || said_goodbye_) return;
    Engine& e = host_->engine();
    const double now = now_ms() / 1000.0;
    if (presence_.take_change() == ScreenPresence::Change::Returned) come_back(now);
    if (!presence_.on_screen()) {
        // A blurred page still gets animation frames: nothing of them reaches the game.
        window_->poll();
        return;
    }
    // The animation frame follows the display; a lower target rate skips frames to keep to it.
    if (!pacer_.due(now, e.target_frame_rate())) return;
    const float dt = pacer_.start(now);
    host_->device().set_network(page_online());
    handle_input();
    e.frame(dt);
    after_engine_frame();
    if (said_goodbye_) return;
    fit_canvas();
    draw(now);
    open_new_links();
    save_if_committed(now);
}

void WebLoop::set_away(ScreenPresence::Away why, bool away) {
    presence_.set_away(why, away);
    if (!presence_.on_screen()) audio_->set_suspended(true);
}

// No time away reaches the game, and a level that was in play waits on its pause panel.
void WebLoop::come_back(double now_s) {
    audio_->set_suspended(false);
    pacer_.restart(now_s);
    ScreenPresence::on_return(host_->engine());
    redraw_.forget();
    drew_last_frame_ = false;
}

// The drawing buffer follows the canvas's CSS size and the screen's density every frame (neither
// change is reliably announced), at the ratio and samples the pixel budget allows.
void WebLoop::fit_canvas() {
    const glm::vec2 css = canvas_size();
    const PixelBudget::Choice choice = pixels_.choose(css, device_pixel_ratio());
    const glm::ivec2 wanted = glm::max(glm::ivec2(glm::round(css * choice.ratio)), glm::ivec2(1));
    if (canvas_pixels() != wanted) set_canvas_pixels(wanted);
    window_->set_drawable_size(wanted);
    if (!(choice == drawn_at_)) {
        window_->set_samples(choice.samples);
        window_->set_view_scale(choice.view_scale);
    }
    drawn_at_ = choice;
}

// Only a picture that changed is drawn; the pixel budget judges the time between frames drawn one
// after the other.
void WebLoop::draw(double now_s) {
    render::Frame frame = view_.build(host_->engine(), host_->ads(), input_->pressed());
    notice_.poll(host_->prefs(), now_s);
    notice_.add_to(frame, now_s);
    notice_at_ = now_s;
    const auto full_rate = [this] {
        return input_->touching() || ScreenPresence::level_in_play(host_->engine());
    };
    // The 3D view gets ready over the splash, and the sounds are made: in frames that are not
    // drawn, so that no shown frame waits for that work (the browser reads a drawn canvas back).
    const bool warming = !frame.show_3d && window_->warm_up_wants_drawn_frame();
    if (!redraw_.wants(frame, window_->size(), now_s, warming, full_rate)) {
        drew_last_frame_ = false;
        // The sounds wait for the player's first touch: the browser plays nothing before one,
        // and a page only looked at (or loaded behind another tab) spends nothing on them.
        if (!window_->warm_up_between_frames() && player_acted_) audio_->make_next_clip();
        return;
    }
    const int fps =
        host_->engine().target_frame_rate() > 0 ? host_->engine().target_frame_rate() : 60;
    if (drew_last_frame_) pixels_.frame((now_s - last_drawn_s_) * 1000.0, 1000.0 / fps);
    window_->draw(frame);
    window_->present();
    redraw_.drawn(frame, window_->size(), now_s);
    last_drawn_s_ = now_s;
    drew_last_frame_ = true;
    if (!drawn_) note_first_frame();
    drawn_ = true;
}

void WebLoop::handle_input() {
    render::InputFrame in = window_->poll();
    if (!in.pointer.empty() || in.fire || in.escape) player_acted_ = true;
    input_->apply(std::move(in));
}

// The device records every link the game opens; the page opens the new ones.
void WebLoop::open_new_links() {
    const std::vector<std::string>& urls = host_->device().urls();
    for (; links_opened_ < urls.size(); ++links_opened_) open_in_new_tab(urls[links_opened_]);
}

// A commit since the last look; whether progress was in it decides how soon the copy goes.
void WebLoop::note_store_change() {
    const std::uint64_t commits = host_->prefs().commits();
    if (commits == seen_commits_) return;
    seen_commits_ = commits;
    const std::size_t print = progress_fingerprint(host_->prefs().entries());
    sync_.changed(print != progress_print_);
    progress_print_ = print;
    ask_lasting_storage_after_a_win();
}

// A player with a won level has something to lose: only then is the browser asked to keep it.
void WebLoop::ask_lasting_storage_after_a_win() {
    if (lasting_storage_asked_ || host_->prefs().get_int(keys::level_complete) < 1) return;
    lasting_storage_asked_ = true;
    ask_lasting_storage();
}

void WebLoop::save_if_committed(double now_s) {
    if (!host_->prefs().persistent()) return;
    note_store_change();
    if (sync_.due(now_s)) save_storage();
}

void WebLoop::flush_storage() {
    if (!host_->prefs().persistent()) return;
    host_->prefs().commit();
    note_store_change();
    if (sync_.flush()) save_storage();
}

std::string WebLoop::render_state_json() const {
    const glm::ivec2 size = window_->size();
    return fmt::format(
        R"({{"pixel_ratio":{},"samples":{},"drawable":[{},{}],"view_scale":{},"budget_level":{},"gpu":{}}})",
        drawn_at_.ratio, window_->samples(), size.x, size.y, drawn_at_.view_scale, pixels_.level(),
        nlohmann::json(gpu_).dump());
}

}  // namespace br::web
