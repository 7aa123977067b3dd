// Turns a frame's UI (items, menu backdrop, simulated ads) into shapes in the UI batch: the
// game's look, declared for the back end and made by the art (src/art/ui_compose.cpp, ui_ads.cpp).
#pragma once

#include <string>

#include "backend/gl/frame.hpp"
#include "backend/gl/ui_batch.hpp"
#include "backend/gl/ui_layout.hpp"

namespace br::render {

// Everything 2D of the frame in draw order: backdrop (menus without 3D), items, banners, then
// the interstitial on top.
void compose_frame_ui(UiBatch& batch, const Frame& frame, const RefMapping& mapping);

// Rasterises into `font` the glyphs the frame's UI shows, in the order drawing it would, so the
// atlas ends up as drawing that frame would leave it. Needs no GL: it may run on another thread
// while nothing else uses the atlas.
void rasterise_glyphs(FontAtlas& font, const Frame& frame, glm::ivec2 drawable);

void compose_item(UiBatch& batch, const UiItem& item, const RefMapping& mapping);
void compose_backdrop(UiBatch& batch, const RefMapping& mapping);
void compose_banner(UiBatch& batch, const std::string& description);
void compose_interstitial(UiBatch& batch, const RefMapping& mapping);

}  // namespace br::render
