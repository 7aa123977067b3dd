// JavaScript bridges of the web build; the page's own half is in web/pre.js and web/page.js.
#include "app/hosts/browser/browser.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

// clang-format off
EM_JS(void, br_js_save_storage, (), { Module.brSaveStorage(); });
// The answer arrives later through promises, so the caller learns nothing of it. Storage that is
// already kept is not asked for again, and a rejected request ends as a console warning.
EM_JS(void, br_js_persist, (), {
    var storage = navigator.storage;
    if (!storage || !storage.persist || !storage.persisted) return;
    storage.persisted().then(function (kept) { return kept || storage.persist(); })
        .catch(function (e) { console.warn('storage: no lasting storage: ' + e); });
});
EM_JS(void, br_js_open_tab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
// The time is stored before the hook is looked up, so a page without onFirstFrame can still read
// it from Module.
EM_JS(void, br_js_first_frame, (), {
    Module.firstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame(Module.firstFrameMs);
});
// Only an explicit false means offline: while the page has not set brOnline, the game counts as
// online.
EM_JS(int, br_js_online, (), { return Module.brOnline === false ? 0 : 1; });
EM_JS(void, br_js_start_failed, (const char* reason), {
    if (Module.brStartFailed) Module.brStartFailed(UTF8ToString(reason));
});
EM_JS(void, br_js_gpu_name, (char* out, int size), {
    var name = "";
    try {
        // A canvas that already has a WebGL 2 context hands back that same one, so asking once the
        // window is open creates no second context.
        var gl = Module.canvas.getContext('webgl2');
        var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "");
    } catch (e) {}
    stringToUTF8(name, out, size);
});
EM_JS(void, br_js_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(void, br_js_goodbye, (), {
    if (Module.brGoodbye) Module.brGoodbye();
});
// Emscripten's initExtensions() returns at once when this flag is set, and the flag outlives a
// context loss, so it has to be cleared first.
EM_JS(void, br_js_reenable_extensions, (), {
    var context = GL.currentContext;
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});
EM_JS(void, br_js_context_unusable, (), {
    if (Module.brContextUnusable) Module.brContextUnusable();
});
// clang-format on

namespace br::web {

void save_storage() {
    br_js_save_storage();
}

void ask_lasting_storage() {
    br_js_persist();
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

bool page_online() {
    return br_js_online() != 0;
}

float device_pixel_ratio() {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

glm::ivec2 canvas_pixels() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return {w, h};
}

void set_canvas_pixels(glm::ivec2 pixels) {
    // Setting a canvas's size clears its drawing buffer even when the size is unchanged, so
    // compare with canvas_pixels() first, as fit_canvas() does.
    emscripten_set_canvas_element_size("#canvas", pixels.x, pixels.y);
}

void report_start_failure(const std::string& reason) {
    br_js_start_failed(reason.c_str());
}

std::string gpu_name() {
    // stringToUTF8 counts the terminating zero in the size, so a longer name is cut to at most 255
    // bytes.
    char text[256] = {};
    br_js_gpu_name(text, static_cast<int>(sizeof text));
    return text;
}

void vibrate(int ms) {
    br_js_vibrate(ms);
}

void say_goodbye() {
    br_js_goodbye();
}

void reenable_gl_extensions() {
    br_js_reenable_extensions();
}

void report_context_unusable() {
    br_js_context_unusable();
}

}  // namespace br::web
