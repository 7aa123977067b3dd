// Font loading and on-demand signed-distance glyph rasterisation into the atlas.
#include "backend/gl/font.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#if !defined(__EMSCRIPTEN__) && __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Finds and opens the font files, then draws each character as a signed-distance bitmap into a
// shared square atlas the first time it is asked for. Loading fills the list of faces in order of
// preference and must come first; a glyph request takes the first face that has the character,
// finds it room in the atlas and queues its pixels as a new bitmap. Found glyphs and characters no
// face has are both remembered, so asking again costs only a lookup.
#define BR_MAP_FONTS 1
#endif

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace br::render {

// A font file is mapped where the system can: only the pages that the glyphs in use touch are read
// in, a small part of the file. Elsewhere it is read whole.
struct FontAtlas::Face {
    Face() = default;
    // A copy would unmap the same memory twice, and its data pointer would still refer to the
    // first object's bytes.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
#if defined(BR_MAP_FONTS)
        if (mapped) munmap(mapped, size);
#endif
    }

    bool open(const std::string& path) {
#if defined(BR_MAP_FONTS)
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // An empty file is left out because a mapping of zero length fails.
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            size = static_cast<std::size_t>(st.st_size);
            void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) mapped = p;
        }
        // The mapping outlives the descriptor, so it can be closed whether or not mapping worked.
        if (fd >= 0) ::close(fd);
        if (mapped) {
            data = static_cast<const unsigned char*>(mapped);
            return true;
        }
#endif
        // Also reached where mapping is supported but failed for this file.
        std::ifstream in(path, std::ios::binary);
        copy.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        data = copy.data();
        size = copy.size();
        // False if the file could not be opened. An empty file passes here and is turned away by
        // the size check in load.
        return in.good() || in.eof();
    }

    const unsigned char* data = nullptr;
    std::size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> copy;  // when not mapped
    // Points into data, so the bytes must stay in place for as long as the face is used.
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

// These are defined here because Face is a complete type only in this file, and destroying the
// owned faces needs that.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

std::string FontAtlas::find_font(const std::string& file, const std::vector<std::string>& dirs,
                                 bool system) {
    std::vector<std::string> all = dirs;
    if (system) {
        // Put in front, so the variable's directory wins over the caller's own; the fixed system
        // paths come last.
        if (const char* env = std::getenv("BR_FONT_DIR")) all.insert(all.begin(), env);
        for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                              "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "fonts"}) {
            all.emplace_back(d);
        }
    }
    for (const std::string& dir : all) {
        const std::string path = dir + "/" + file;
        if (std::ifstream(path, std::ios::binary).good()) return path;
    }
    return "";
}

bool FontAtlas::load(const std::vector<std::string>& dirs,
                     const std::function<void(const std::string&)>& log, bool system) {
    log_ = log;
    // The bold face comes first and so is preferred; the regular one supplies characters that bold
    // lacks, or stands in if bold cannot be loaded.
    for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
        const std::string path = find_font(file, dirs, system);
        if (path.empty()) continue;
        auto face = std::make_unique<Face>();
        // The size is tested before stb_truetype parses the data, since that library is never told
        // how long the data is.
        if (!face->open(path) || face->size < 12 ||
            !stbtt_InitFont(&face->info, face->data, stbtt_GetFontOffsetForIndex(face->data, 0))) {
            if (log_) log_("font: cannot read " + path);
            continue;
        }
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBasePx);
        // Only the first face loaded sets the line metrics, so a fallback glyph does not change
        // the line spacing. The font gives descent as a negative number; it is stored as positive.
        if (faces_.empty()) {
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
            ascent_ = static_cast<float>(ascent) * face->scale;
            descent_ = static_cast<float>(-descent) * face->scale;
            line_gap_ = static_cast<float>(gap) * face->scale;
        }
        faces_.push_back(std::move(face));
    }
    if (faces_.empty() && log_) {
        log_(
            "font: DejaVuSans-Bold.ttf not found (install fonts-dejavu-core or set BR_FONT_DIR); "
            "texts will not be drawn");
    }
    return ready();
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    // Glyphs fill rows from left to right, one pixel apart so that neighbours do not bleed when
    // sampled. A new row starts below the tallest glyph of the last; room left at the end of the
    // old row is not used again.
    if (shelf_x_ + w + 1 > kAtlasSize) {
        shelf_x_ = 1;
        shelf_y_ += shelf_h_ + 1;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > kAtlasSize) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    return true;
}

const Glyph* FontAtlas::glyph(char32_t cp) {
    if (const auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
    if (faces_.empty() || missing_.count(cp)) return nullptr;
    const int codepoint = static_cast<int>(cp);
    for (const auto& face : faces_) {
        // Index 0 is the font's own missing-character shape, so the next face is tried instead.
        if (stbtt_FindGlyphIndex(&face->info, codepoint) == 0) continue;
        Glyph g;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face->info, codepoint, &advance, &bearing);
        g.advance = static_cast<float>(advance) * face->scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline sits at value 128 and the field drops by 128 / kPadding per pixel, reaching
        // 0 just at the padding's outer edge.
        unsigned char* sdf = stbtt_GetCodepointSDF(&face->info, face->scale, codepoint, kPadding,
                                                   128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
        int x = 0, y = 0;
        // A character without an outline, such as a space, gives no bitmap; it takes no atlas room
        // and is cached with its advance alone.
        if (sdf && !place(w, h, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            if (log_ && !full_logged_) log_("font: glyph atlas is full; further glyphs skipped");
            full_logged_ = true;
            // The character is neither cached nor marked missing, so a later request tries again;
            // the message is logged once.
            return nullptr;
        }
        if (sdf) {
            // The pixels are copied because stb_truetype's buffer is freed on the next line.
            new_bitmaps_.push_back(
                {x, y, w, h,
                 std::vector<std::uint8_t>(sdf, sdf + static_cast<std::ptrdiff_t>(w) * h)});
            stbtt_FreeSDF(sdf, nullptr);
            g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            const float inv = 1.0f / static_cast<float>(kAtlasSize);
            g.uv0 = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * inv;
            g.uv1 = glm::vec2(static_cast<float>(x + w), static_cast<float>(y + h)) * inv;
        }
        return &glyphs_.emplace(cp, g).first->second;
    }
    // Spares later requests the walk through all the faces.
    missing_[cp] = true;
    return nullptr;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    if (faces_.empty()) return 0.0f;
    const Face& f = *faces_.front();
    // The first face answers for every pair, even when a glyph came from the fallback. The scale
    // turns font units into pixels at kBasePx.
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           f.scale;
}

}  // namespace br::render
