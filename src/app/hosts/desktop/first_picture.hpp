// The first frame's UI drawn on the CPU, on several threads, for the window to show before its GL
// context exists.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "art/ui_raster.hpp"
#include "backend/gl/font.hpp"
#include "backend/gl/frame.hpp"

namespace br {

// `frame` (a 2D one: its 3D view is not drawn) at `size` window pixels, with the glyphs `font`
// has rasterised and not yet handed to a renderer (see render::rasterise_glyphs).
std::vector<std::uint32_t> draw_first_picture(const render::Frame& frame, render::FontAtlas& font,
                                              glm::ivec2 size, render::PixelLayout layout);

}  // namespace br
