// The page's side of the web build: saving the store to the browser's storage, opening links,
// the canvas and screen, the network, and telling the page of the first frame or a failed start.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace br::web {

// Where the page mounts the browser's persistent storage (IndexedDB) before the game starts.
inline constexpr const char* kDataDir = "/data";

// Writes the files under kDataDir back to the browser's storage (asynchronous; a request made
// while one is running is carried out after it).
void save_storage();
// Asks the browser to keep the game's storage when space runs low (navigator.storage.persist());
// the browser may ask the player or decide alone. Nothing happens where it has no such request.
void ask_lasting_storage();
// Opens the address in a new tab; only web addresses are handed on.
void open_in_new_tab(const std::string& url);
// The canvas's size in CSS pixels (what the window calls points).
glm::vec2 canvas_size();
// Tells the page the first frame is on screen (it keeps the time for its start-up figure).
void note_first_frame();
// Milliseconds since the page started loading.
double now_ms();
// Whether the browser says it is online (navigator.onLine, kept by its online/offline events).
bool page_online();
// The screen's device pixels per CSS pixel (it changes with zoom or when the page moves screens).
float device_pixel_ratio();
// The canvas's drawing buffer in pixels, and setting it.
glm::ivec2 canvas_pixels();
void set_canvas_pixels(glm::ivec2 pixels);
// Tells the page the game cannot start and why, in words for the player.
void report_start_failure(const std::string& reason);
// The graphics renderer's real name where the browser tells it ("" where it does not): the
// ordinary name is "WebKit WebGL" whatever draws.
std::string gpu_name();
// A pulse of the phone's vibrator where the browser has one (navigator.vibrate).
void vibrate(int ms);
// Shows the page's goodbye ("Thanks for playing"): the game quit, and a page cannot close its tab.
void say_goodbye();
// Enables the WebGL extensions again on a restored context (a lost context loses them).
void reenable_gl_extensions();
// Tells the page the restored context cannot be drawn with: only a reload helps.
void report_context_unusable();

}  // namespace br::web
