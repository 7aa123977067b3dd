// The browser's frame loop: the same input mapping, scene view and renderer as the desktop window.
#include "app/hosts/browser/web_loop.hpp"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/hosts/browser/browser.hpp"
#include "content/content_file.hpp"
#include "platform/ui/ui.hpp"

namespace br::web {

namespace {

void console(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::unique_ptr<WebLoop> WebLoop::start() {
    std::unique_ptr<WebLoop> loop(new WebLoop());
    render::WindowOptions wo;
    const glm::vec2 css = canvas_size();
    wo.width = std::max(64, static_cast<int>(css.x));
    wo.height = std::max(64, static_cast<int>(css.y));
    wo.log = console;
    std::string error;
    loop->window_ = render::Window::open(wo, error);
    if (!loop->window_) {
        console("cannot open the game's canvas: " + error);
        return nullptr;
    }
    loop->audio_ = render::Audio::open(console);
    loop->speaker_ = std::make_unique<SpeakerSink>(*loop->audio_);
    HostOptions ho;
    ho.data_dir = kDataDir;
    ho.audio = loop->speaker_.get();
    try {
        ho.content = load_catalogue();
    } catch (const ContentError& e) {
        console(std::string("bad content: ") + e.what());
        return nullptr;
    }
    loop->host_ = std::make_unique<Host>(ho);
    loop->host_->engine().log().set_echo(true);
    loop->input_ = std::make_unique<WindowInput>(*loop->host_, loop->view_);
    loop->host_->engine().load_scene(0);
    loop->host_->engine().apply_pending_load();
    loop->saved_commits_ = loop->host_->prefs().commits();
    loop->pacer_ = FramePacer(now_ms() / 1000.0);
    return loop;
}

WebLoop::~WebLoop() {
    host_.reset();  // commits what is still dirty
    save_storage();
}

void WebLoop::animation_frame() {
    Engine& e = host_->engine();
    const double now = now_ms() / 1000.0;
    // The animation frame follows the display; a lower target rate skips frames to keep to it.
    if (!pacer_.due(now, e.target_frame_rate())) return;
    const float dt = pacer_.start(now);
    handle_input();
    e.frame(dt);
    draw();
    open_new_links();
    save_if_committed();
}

void WebLoop::draw() {
    window_->draw(view_.build(host_->engine(), host_->ads(), input_->pressed()));
    window_->present();
    if (!drawn_) note_first_frame();
    drawn_ = true;
}

void WebLoop::handle_input() {
    input_->apply(window_->poll());
}

// The device records every link the game opens; the page opens the new ones.
void WebLoop::open_new_links() {
    const std::vector<std::string>& urls = host_->device().urls();
    for (; links_opened_ < urls.size(); ++links_opened_) open_in_new_tab(urls[links_opened_]);
}

void WebLoop::save_if_committed() {
    if (!host_->prefs().persistent()) return;
    if (host_->prefs().commits() == saved_commits_) return;
    saved_commits_ = host_->prefs().commits();
    save_storage();
}

}  // namespace br::web
