// The web page's program: starts the game on the page's canvas and hands frames to it from the
// browser's animation frames; br_state() lets the page read the game's state, br_flush_storage()
// copies the store out when the page goes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/hosts/browser/browser.hpp"
#include "app/hosts/browser/page_state.hpp"
#include "app/hosts/browser/web_loop.hpp"

namespace {

std::unique_ptr<br::web::WebLoop> game;      // lives as long as the page: main() returns at once
std::unique_ptr<br::web::WebLoop> starting;  // the game while its start takes a step a frame

// The start is spread over the first animation frames, so that no task of the page's holds the
// browser for long; once it is done the game is there for every call below.
void animation_frame() {
    if (game) {
        game->animation_frame();
        return;
    }
    if (!starting) return;
    std::string error;
    switch (starting->start_step(error)) {
        case br::web::WebLoop::Start::More:
            return;
        case br::web::WebLoop::Start::Done:
            game = std::move(starting);
            return;
        case br::web::WebLoop::Start::Failed:
            starting.reset();
            emscripten_cancel_main_loop();
            br::web::report_start_failure(error);
            return;
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* br_state() {
    static std::string json;
    if (!game) {
        json = "null";
        return json.c_str();
    }
    nlohmann::json state = nlohmann::json::parse(
        br::web::page_state_json(game->host(), game->view(), br::web::canvas_size()));
    state["render"] = nlohmann::json::parse(game->render_state_json());
    state["online"] = game->host().device().network_reachable();
    state["store_notice"] = game->store_notice();
    // What the C heap holds now and how far it has ever reached into the wasm memory: a scene
    // load that leaks shows in the first long before the memory has to grow.
    state["heap"] = {{"in_use", mallinfo().uordblks},
                     {"reached", reinterpret_cast<std::uintptr_t>(sbrk(0))}};
    json = state.dump();
    return json.c_str();
}

// The page is being hidden or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void br_flush_storage() {
    if (game) game->flush_storage();
}

// The browser's back (its button, the phone's gesture), as the page's history catches it.
extern "C" EMSCRIPTEN_KEEPALIVE void br_back() {
    if (game) game->back();
}

// The canvas's WebGL context was lost, or restored.
extern "C" EMSCRIPTEN_KEEPALIVE void br_context_lost() {
    if (game) game->context_lost();
}
extern "C" EMSCRIPTEN_KEEPALIVE void br_context_restored() {
    if (game) game->context_restored();
}

// The player pressed the goodbye screen's way back into the game.
extern "C" EMSCRIPTEN_KEEPALIVE void br_come_back() {
    if (game) game->back_from_goodbye();
}

// The page left the screen or came back: `reason` 0 hidden or put away, 1 blurred.
extern "C" EMSCRIPTEN_KEEPALIVE void br_set_page_away(int reason, int away) {
    using Away = br::ScreenPresence::Away;
    if (game) game->set_away(reason == 0 ? Away::Hidden : Away::Unfocused, away != 0);
}

int main() {
    setenv("BR_CONTENT_DIR", "/content", 0);  // the page packages content/ and the font there
    setenv("BR_FONT_DIR", "/fonts", 0);
    starting = br::web::WebLoop::create();
    emscripten_set_main_loop(animation_frame, 0, 0);  // 0 fps: the browser's animation frames
    return 0;
}
