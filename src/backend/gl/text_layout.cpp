// Text layout: words into lines, lines into the box.
#include "backend/gl/text_layout.hpp"

#include <algorithm>

#include "backend/gl/utf8.hpp"

namespace br::render {

namespace {

// Decodes text into code points, cuts them into words, packs the words into lines and places each
// line's glyphs around the box centre. Widths are measured in atlas pixels and multiplied by one
// scale, which is settled before wrapping because the wrap width is the box width divided by it.
// Measuring and placing both step by advance plus kerning and skip code points without a glyph, so
// a line's width matches where its glyphs land.
struct Word {
    std::vector<char32_t> chars;
    bool line_break_before = false;
};

// The list is never empty, even for empty text. Repeated spaces make one gap, and "a\n\nb" gives
// a, an empty word with a break, then b, which keeps the blank line.
std::vector<Word> split_words(const std::vector<char32_t>& cps) {
    std::vector<Word> words(1);
    for (char32_t c : cps) {
        if (c == U'\n') {
            words.push_back({{}, true});
        } else if (c == U' ' || c == U'\t') {
            if (!words.back().chars.empty()) words.push_back({});
        } else if (c >= 0x20) {
            words.back().chars.push_back(c);
        }
    }
    return words;
}

float word_width(FontAtlas& font, const std::vector<char32_t>& chars) {
    float w = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Glyph* g = font.glyph(chars[i]);
        if (!g) continue;
        w += g->advance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < chars.size()) w += font.kerning(chars[i], chars[i + 1]);
    }
    return w;
}

// Lines of code points, wrapped at `max_width` (atlas pixels; <= 0: no wrapping).
std::vector<std::vector<char32_t>> wrap(FontAtlas& font, const std::vector<Word>& words,
                                        float max_width) {
    std::vector<std::vector<char32_t>> lines(1);
    const Glyph* space = font.glyph(U' ');
    const float space_w = space ? space->advance : 0.0f;
    float line_w = 0;
    for (const Word& word : words) {
        const float w = word_width(font, word.chars);
        const bool starts_line = lines.back().empty();
        // The first word on a line never wraps for its width, however wide it is. With a limit of
        // 100, a line at 60 and a space of 5, a word of 30 fits (95) and one of 40 starts a new
        // line (105).
        if (word.line_break_before ||
            (!starts_line && max_width > 0 && line_w + space_w + w > max_width)) {
            lines.emplace_back();
            line_w = 0;
        }
        if (!lines.back().empty()) {
            lines.back().push_back(U' ');
            line_w += space_w;
        }
        lines.back().insert(lines.back().end(), word.chars.begin(), word.chars.end());
        line_w += w;
    }
    return lines;
}

}  // namespace

TextLayout layout_text(FontAtlas& font, const std::string& text, float font_px, glm::vec2 box,
                       int align) {
    TextLayout out;
    if (!font.ready() || font_px <= 0) return out;
    out.scale = font_px / FontAtlas::kBasePx;
    const std::vector<Word> words = split_words(decode_utf8(text));
    float widest_word = 0;
    for (const Word& w : words) widest_word = std::max(widest_word, word_width(font, w.chars));
    // A word 200 wide at scale 0.5 needs 100 pixels; a box of 80 lowers the scale to 0.4, and the
    // wrap width becomes 80 / 0.4 = 200, just that word. Only the width shrinks text, not the
    // height.
    if (box.x > 0 && widest_word * out.scale > box.x) out.scale = box.x / widest_word;

    const auto lines = wrap(font, words, box.x > 0 ? box.x / out.scale : 0.0f);
    const float line_h = font.line_height() * out.scale;
    out.lines = static_cast<int>(lines.size());
    out.extent.y = line_h * static_cast<float>(lines.size());
    // y grows downwards. Two lines of 40 start at -40, so a scaled ascent of 30 puts the baselines
    // at -10 and 30.
    float baseline = -out.extent.y * 0.5f + (line_h - font.line_height() * out.scale) * 0.5f +
                     font.ascent() * out.scale;
    for (const auto& line : lines) {
        const float width = word_width(font, line) * out.scale;
        out.extent.x = std::max(out.extent.x, width);
        // For a box 200 wide and a line of 120 the pen starts at -100 (left), -20 (right) or -60
        // (centred).
        float pen = align < 0 ? -box.x * 0.5f : align > 0 ? box.x * 0.5f - width : -width * 0.5f;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph* g = font.glyph(line[i]);
            if (!g) continue;
            // A glyph without width, such as a space, gets no quad but still moves the pen.
            if (g->size.x > 0) {
                out.glyphs.push_back(
                    {g, glm::vec2(pen, baseline) + g->offset * out.scale, g->size * out.scale});
            }
            pen += g->advance * out.scale;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1]) * out.scale;
        }
        baseline += line_h;
    }
    return out;
}

}  // namespace br::render
