// The page's side of the web build: saving the store to the browser's storage, opening links,
// the canvas size, and marking the first drawn frame for the page.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace br::web {

// Where the page mounts the browser's persistent storage (IndexedDB) before the game starts.
inline constexpr const char* kDataDir = "/data";

// Writes the files under kDataDir back to the browser's storage (asynchronous; a request made
// while one is running is carried out after it).
void save_storage();
// Opens the address in a new tab; only web addresses are handed on.
void open_in_new_tab(const std::string& url);
// The canvas's size in CSS pixels (what the window calls points).
glm::vec2 canvas_size();
// Tells the page the first frame is on screen (it keeps the time for its start-up figure).
void note_first_frame();
// Milliseconds since the page started loading.
double now_ms();

}  // namespace br::web
