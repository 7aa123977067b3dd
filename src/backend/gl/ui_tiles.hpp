// Which tiles of the window the UI layer can show anything in, so the pass that puts it over the
// 3D view fetches the layer only there and merely stretches the view everywhere else.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_damage.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {

// The software rasteriser bins a frame in squares of this many pixels: a rectangle on their
// grid is shaded in whole bins, with no partly covered bin paying for both passes.
constexpr int kCompositeTile = 64;

// Disjoint rectangles that together cover the window exactly, on a grid of `tile`-pixel squares
// from the window's top left (cut at its right and bottom edges). `with_ui` holds every pixel any
// quad of `vertices` can touch; `without_ui` the rest. Neighbouring tiles of one kind are merged,
// so there are few rectangles to draw. `tile` <= 0: the whole window as one rectangle with UI.
struct TilePlan {
    std::vector<PixelRect> with_ui, without_ui;
};
TilePlan plan_tiles(const std::vector<UiVertex>& vertices, const RefMapping& mapping,
                    glm::ivec2 size, int tile);

}  // namespace br::render
