// The web page's program: starts the game on the page's canvas and hands frames to it from the
// browser's animation frames; br_state() lets the page read the game's state.
#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>

#include "app/hosts/browser/browser.hpp"
#include "app/hosts/browser/page_state.hpp"
#include "app/hosts/browser/web_loop.hpp"

namespace {

std::unique_ptr<br::web::WebLoop> game;  // lives as long as the page: main() returns at once

void animation_frame() {
    game->animation_frame();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* br_state() {
    static std::string json;
    json = game ? br::web::page_state_json(game->host(), game->view(), br::web::canvas_size())
                : "null";
    return json.c_str();
}

int main() {
    setenv("BR_CONTENT_DIR", "/content", 0);  // the page packages content/ and the font there
    setenv("BR_FONT_DIR", "/fonts", 0);
    game = br::web::WebLoop::start();
    if (!game) return 1;
    emscripten_set_main_loop(animation_frame, 0, 0);  // 0 fps: the browser's animation frames
    return 0;
}
