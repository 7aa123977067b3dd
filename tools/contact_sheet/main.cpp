// contact-sheet [--crop X,Y,W,H,ZOOM] OUT.png COLUMNS SHRINK IN.png...: lays screenshots out in a
// grid, each shrunk by a whole factor, with a thin gap between them, so a layout review fits on one
// page. --crop first cuts the same rectangle out of each and enlarges it by a whole factor (each
// pixel a block), to look closely at something small.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "backend/gl/png_writer.hpp"

namespace {

// Reads the input pictures, shrinks each one as soon as it is decoded, and copies the small ones
// row by row into a single RGBA sheet that is written as a PNG. Only the shrunk copies are kept,
// so full-size pixels of one input at a time are in memory. The exit code is 2 for bad arguments
// and 1 when a picture cannot be read or the sheet cannot be written.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

// The mean of each SHRINK x SHRINK block.
Picture shrunk(const Picture& p, int k) {
    Picture out;
    // Integer division drops an incomplete last block: 541 pixels at a factor of 4 give 135, and
    // the last column is left out.
    out.w = p.w / k;
    out.h = p.h / k;
    out.rgb.resize(static_cast<std::size_t>(out.w * out.h * 3));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx)
                        sum += p.rgb[static_cast<std::size_t>(
                            ((y * k + dy) * p.w + x * k + dx) * 3 + c)];
                out.rgb[static_cast<std::size_t>((y * out.w + x) * 3 + c)] =
                    static_cast<unsigned char>(sum / (k * k));
            }
    return out;
}

struct Crop {
    int x = 0, y = 0, w = 0, h = 0, zoom = 1;
};

// The rectangle (clipped to the picture, black outside it), each pixel repeated ZOOM x ZOOM.
Picture cropped(const Picture& p, const Crop& c) {
    Picture out;
    out.w = c.w * c.zoom;
    out.h = c.h * c.zoom;
    out.rgb.assign(static_cast<std::size_t>(out.w * out.h * 3), 0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const int sx = c.x + x / c.zoom, sy = c.y + y / c.zoom;
            if (sx < 0 || sy < 0 || sx >= p.w || sy >= p.h) continue;
            for (int k = 0; k < 3; ++k)
                out.rgb[static_cast<std::size_t>((y * out.w + x) * 3 + k)] =
                    p.rgb[static_cast<std::size_t>((sy * p.w + sx) * 3 + k)];
        }
    return out;
}

int usage() {
    std::fprintf(stderr,
                 "usage: contact-sheet [--crop X,Y,W,H,ZOOM] OUT.png COLUMNS SHRINK IN.png...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Crop> crop;
    if (argc > 2 && std::string(argv[1]) == "--crop") {
        Crop c;
        if (std::sscanf(argv[2], "%d,%d,%d,%d,%d", &c.x, &c.y, &c.w, &c.h, &c.zoom) != 5 ||
            c.w < 1 || c.h < 1 || c.zoom < 1 || c.w * c.zoom > 8192 || c.h * c.zoom > 8192)
            return usage();
        crop = c;
        argc -= 2;
        argv += 2;
    }
    if (argc < 5) return usage();
    const int columns = std::atoi(argv[2]), k = std::atoi(argv[3]);
    if (columns < 1 || k < 1) return 2;
    std::vector<Picture> pictures;
    for (int i = 4; i < argc; ++i) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(argv[i], &p.w, &p.h, &channels, 3);
        if (!data) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        p.rgb.assign(data, data + static_cast<std::size_t>(p.w * p.h * 3));
        stbi_image_free(data);
        pictures.push_back(shrunk(crop ? cropped(p, *crop) : p, k));
    }
    constexpr int kGap = 6;
    const int cell_w = pictures[0].w, cell_h = pictures[0].h;
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int w = columns * (cell_w + kGap) + kGap, h = rows * (cell_h + kGap) + kGap;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 40);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const Picture& p = pictures[n];
        const int ox = kGap + static_cast<int>(n) % columns * (cell_w + kGap);
        const int oy = kGap + static_cast<int>(n) / columns * (cell_h + kGap);
        for (int y = 0; y < std::min(p.h, cell_h); ++y)
            for (int x = 0; x < std::min(p.w, cell_w); ++x)
                for (int c = 0; c < 3; ++c)
                    rgba[static_cast<std::size_t>(((oy + y) * w + ox + x) * 4 + c)] =
                        p.rgb[static_cast<std::size_t>((y * p.w + x) * 3 + c)];
    }
    return br::render::write_png(argv[1], w, h, rgba) ? 0 : 1;
}
