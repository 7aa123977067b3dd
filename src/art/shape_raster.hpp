// The UI shape list drawn on the CPU, the same way the UI shader draws it, for pictures made
// without a GL context (the desktop icons, made while building).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/gl/ui_batch.hpp"

namespace br::render {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // straight (not premultiplied) RGBA, top row first
};

// Draws every shape of `batch` in order onto a transparent width x height picture; reference
// pixels are picture pixels. Only boxes, stars and triangles: text and the menu backdrop need the
// GL renderer, and a batch holding them is refused with a message in `error`.
bool rasterize(const UiBatch& batch, int width, int height, RgbaImage& out, std::string& error);

}  // namespace br::render
