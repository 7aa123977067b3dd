// Writes RGBA pixels as a PNG file (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace br::render {

bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);

}  // namespace br::render
