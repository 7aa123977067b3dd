// A picture drawn on the CPU put straight into an X11 window, for the moment before the window's
// GL context exists (making that context and its first frame is most of a start-up's wait).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "art/ui_raster.hpp"

struct SDL_Window;

namespace br {

// The pixel layout most X11 true-colour displays use; a picture drawn in it is sent as it is.
constexpr render::PixelLayout kX11Layout{16, 8, 0};

// Whether SDL will open its windows on an X11 display (it prefers X11 when a display is set and
// no other video driver is asked for), so a picture for the window is worth drawing beforehand.
bool x11_likely();

// Puts `pixels` (size.x x size.y, kX11Layout, top row first; rewritten in place for a display
// with another layout) into the window and waits until the display server has them. False, showing
// nothing, when the window is not a mapped X11 window of that size on a 24- or 32-bit true- or
// direct-colour visual.
bool x11_show(SDL_Window* window, std::vector<std::uint32_t>& pixels, glm::ivec2 size);

}  // namespace br
