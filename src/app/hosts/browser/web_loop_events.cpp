// What the page tells the game beyond frames: the back gesture, the drawing context lost and
// restored, the player coming back from the goodbye screen; and what the game tells the page of a
// frame: a vibration, a quit.
#include <cstdio>

#include "app/hosts/browser/browser.hpp"
#include "app/hosts/browser/web_loop.hpp"

namespace br::web {

void WebLoop::back() {
    if (context_lost_ || said_goodbye_) return;
    input_->back();
}

// Nothing may be drawn into the dead context, and nothing may play on unseen: a level in play is
// held on its pause panel, as a return to the screen holds it (no interstitial is put over the
// picture when it comes back), and the loop stands still.
void WebLoop::context_lost() {
    if (context_lost_) return;
    context_lost_ = true;
    ScreenPresence::on_return(host_->engine());
    view_.build(host_->engine(), host_->ads(), nullptr);  // what a tap would press is the panel's
    flush_storage();
    window_->drop_gl();
}

void WebLoop::context_restored() {
    if (!context_lost_) return;
    reenable_gl_extensions();
    std::string error;
    if (!window_->rebuild_gl(error)) {
        std::fprintf(stderr, "the drawing context came back unusable: %s\n", error.c_str());
        report_context_unusable();
        return;
    }
    context_lost_ = false;
    window_->poll();  // touches made over the blank canvas press nothing
    drawn_at_ = {0, 0};
    pacer_.restart(now_ms() / 1000.0);
    redraw_.forget();  // the canvas is blank: the next frame is drawn, however still
    drew_last_frame_ = false;
}

void WebLoop::back_from_goodbye() {
    if (!said_goodbye_) return;
    said_goodbye_ = false;
    host_->engine().cancel_quit();
    input_->dismiss_quit();  // the menu's question; a level's QUIT left it paused, as it stays
    pacer_.restart(now_ms() / 1000.0);
    redraw_.forget();
    drew_last_frame_ = false;
}

// After an engine frame: a pulse for a shot or a break, and the goodbye when the game quit (a page
// cannot close its own tab).
void WebLoop::after_engine_frame() {
    if (const int ms = pulse_ms(haptics_.after_frame(host_->engine())); ms > 0) vibrate(ms);
    if (host_->engine().quit_requested() && !said_goodbye_) {
        said_goodbye_ = true;
        flush_storage();
        say_goodbye();
    }
}

}  // namespace br::web
