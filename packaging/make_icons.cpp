// Build-time tool: draws the game's icon with its own sprite code and writes one PNG per size.
// Usage: make_icons OUT_DIR SIZE...   writes OUT_DIR/bottle-range-SIZE.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/shape_raster.hpp"
#include "art/sprites.hpp"
#include "backend/gl/png_writer.hpp"

namespace {

// Draws into a batch, rasterizes it on the CPU and writes the PNG; each step that fails prints its
// reason and returns false, so no later step works on a missing result.
bool make_icon(const std::string& dir, int size) {
    br::render::UiBatch batch(nullptr);
    const float half = static_cast<float>(size) * 0.5f;
    // The sprite is centred and fills the square: a size of 64 passes (32, 32) and (64, 64).
    if (!br::render::draw_sprite(batch, "app_icon", glm::vec2(half), glm::vec2(2.0f * half), 0)) {
        std::fprintf(stderr, "make_icons: no app_icon sprite\n");
        return false;
    }
    br::render::RgbaImage image;
    std::string error;
    if (!br::render::rasterize(batch, size, size, image, error)) {
        std::fprintf(stderr, "make_icons: %s\n", error.c_str());
        return false;
    }
    const std::string path = dir + "/bottle-range-" + std::to_string(size) + ".png";
    if (!br::render::write_png(path, size, size, image.pixels)) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // Trailing characters as in "64px" are refused by the end check. An empty argument parses
        // as 0 and fails the lower bound.
        if (*end != '\0' || size < 8 || size > 2048) {
            std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
            return 2;
        }
        // Stops at the first icon that fails; files already written stay. Exit code 1 means
        // drawing or writing failed, 2 means bad arguments.
        if (!make_icon(argv[1], static_cast<int>(size))) return 1;
    }
    return 0;
}
