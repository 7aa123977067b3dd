// A font rasterised on demand into one signed-distance glyph atlas (stb_truetype). The atlas lives
// in the texture only: each new glyph's bitmap waits here until the renderer has copied it there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace br::render {

struct Glyph {
    float advance = 0;       // pen advance at the base size, pixels
    glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen on the baseline (y down)
    glm::vec2 size{0.0f};    // bitmap size, pixels (0 for blanks)
    glm::vec2 uv0{0.0f}, uv1{0.0f};
};

class FontAtlas {
public:
    static constexpr float kBasePx = 64.0f;  // glyph height the atlas is rasterised at
    static constexpr int kPadding = 8;       // distance-field reach around each glyph, pixels
    static constexpr int kAtlasSize = 1024;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    // An atlas loaded (and partly filled) elsewhere, e.g. on a helper thread during start-up.
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;

    // Looks for DejaVu Sans Bold (and Sans as a fallback for missing glyphs) in `dirs`, then in
    // $BR_FONT_DIR and the usual system places (unless `system` is false). False, with a log line,
    // when no font can be read: texts are then not drawn.
    bool load(const std::vector<std::string>& dirs,
              const std::function<void(const std::string&)>& log, bool system = true);
    bool ready() const { return !faces_.empty(); }
    std::size_t glyph_count() const { return glyphs_.size(); }

    // The glyph for a code point, rasterised on first use; nullptr when no font has it.
    const Glyph* glyph(char32_t cp);
    float kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }    // above the baseline, base-size pixels
    float descent() const { return descent_; }  // below the baseline (positive)
    float line_height() const { return ascent_ + descent_ + line_gap_; }
    // Multiplier from distance-field samples (0..1, edge at 0.5) to base-size pixels.
    static float distance_scale() { return 255.0f / (128.0f / kPadding); }

    // A glyph's distance field and where it goes in the atlas.
    struct Bitmap {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> pixels;  // width x height, rows from the top
    };
    // The bitmaps rasterised since the last call, for the renderer to copy into the texture (whose
    // texels outside them must be 0); the atlas keeps no copy.
    std::vector<Bitmap> take_new_bitmaps() { return std::exchange(new_bitmaps_, {}); }
    // The same, left in place (for a picture drawn without GL before the renderer takes them).
    const std::vector<Bitmap>& new_bitmaps() const { return new_bitmaps_; }

    // The first path found for a font file name, or "".
    static std::string find_font(const std::string& file, const std::vector<std::string>& dirs,
                                 bool system = true);

private:
    struct Face;
    bool place(int w, int h, int& x, int& y);

    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, bool> missing_;
    std::vector<Bitmap> new_bitmaps_;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    bool full_logged_ = false;
    float ascent_ = 0, descent_ = 0, line_gap_ = 0;
    std::function<void(const std::string&)> log_;
};

}  // namespace br::render
