// JavaScript bridges of the web build; the page's own half is in web/pre.js and web/page.js.
#include "app/hosts/browser/browser.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

// clang-format off
EM_JS(void, br_js_save_storage, (), { Module.brSaveStorage(); });
EM_JS(void, br_js_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, br_js_first_frame, (), {
    Module.firstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame(Module.firstFrameMs);
});
// clang-format on

namespace br::web {

void save_storage() {
    br_js_save_storage();
}

void open_in_new_tab(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    br_js_open_tab(url.c_str());
}

glm::vec2 canvas_size() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void note_first_frame() {
    br_js_first_frame();
}

double now_ms() {
    return emscripten_get_now();
}

}  // namespace br::web
