// UTF-8 decoding and text layout: malformed input never breaks, alignment and wrapping hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/gl/text_layout.hpp"
#include "backend/gl/ui_batch.hpp"
#include "backend/gl/utf8.hpp"

namespace br::render {
namespace {

// Malformed bytes vanish without a replacement character, and decoding carries on with the next
// usable byte: in C3 28 78 the lone lead byte C3 is dropped, but "(" and "x" both survive.
TEST(Utf8, DecodesValidAndDropsMalformedSequences) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // The "a\xFF" "b" literal is split because a hex escape takes every hex digit that follows, so
    // an unsplit "\xFFb" would be read as one escape.
    const Case cases[] = {
        {"Hi", {U'H', U'i'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},  // two-byte
        {"\xE2\x9C\x93", {0x2713}},                 // three-byte
        {"\xF0\x9F\x8E\xAF", {0x1F3AF}},            // four-byte
        {"a\xFF"
         "b",
         {U'a', U'b'}},                 // not a lead byte
        {"a\xC3", {U'a'}},              // truncated at the end
        {"\xC3(x", {U'(', U'x'}},       // continuation missing
        {"\xC0\x80z", {U'z'}},          // overlong
        {"\xED\xA0\x80z", {U'z'}},      // surrogate
        {"\xF4\x90\x80\x80z", {U'z'}},  // beyond U+10FFFF
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(decode_utf8(c.bytes), c.expected);
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test below lays out text
        // with an unloaded font.
        if (!font_.load({}, nullptr)) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    FontAtlas font_;
};

TEST_F(TextLayoutTest, AlignsWithinTheBox) {
    // Glyph positions are relative to the box centre, so a width of 600 runs from -300 to 300.
    const glm::vec2 box(600, 100);
    const TextLayout left = layout_text(font_, "Score", 48, box, -1);
    const TextLayout centre = layout_text(font_, "Score", 48, box, 0);
    const TextLayout right = layout_text(font_, "Score", 48, box, 1);
    // Must be fatal: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(left.glyphs.size(), 5u);
    EXPECT_NEAR(left.glyphs.front().top_left.x, -300.0f, 12.0f);
    const PlacedGlyph& last = right.glyphs.back();
    EXPECT_NEAR(last.top_left.x + last.size.x, 300.0f, 12.0f);
    const float c_left = centre.glyphs.front().top_left.x;
    const float c_right = centre.glyphs.back().top_left.x + centre.glyphs.back().size.x;
    // Edges placed evenly about zero cancel out. The sum is twice the offset of the text's middle,
    // so 12 allows it to be 6 pixels off.
    EXPECT_NEAR(c_left + c_right, 0.0f, 12.0f);
    // One line, vertically centred on the box.
    EXPECT_EQ(centre.lines, 1);
    // line_height() is measured at kBasePx, hence the scaling by 48 / kBasePx.
    EXPECT_NEAR(centre.extent.y, 48.0f * font_.line_height() / FontAtlas::kBasePx, 1.0f);
}

TEST_F(TextLayoutTest, WrapsLongTextAtTheBoxWidth) {
    const TextLayout t = layout_text(
        font_, "Break every bottle on the shelf before the time runs out", 48, {400, 0}, 0);
    EXPECT_GE(t.lines, 3);
    for (const PlacedGlyph& g : t.glyphs) {
        // Half of the 400 pixel width, plus 8 pixels of slack for glyph quads that overhang the
        // line.
        EXPECT_GE(g.top_left.x, -200.0f - 8.0f);
        EXPECT_LE(g.top_left.x + g.size.x, 200.0f + 8.0f);
    }
    // Even with no box size to wrap at, the newline starts a second line.
    const TextLayout forced = layout_text(font_, "one\ntwo", 48, {0, 0}, 0);
    EXPECT_EQ(forced.lines, 2);
}

TEST_F(TextLayoutTest, ShrinksAWordWiderThanTheBox) {
    const TextLayout t = layout_text(font_, "Supercalifragilistic", 80, {200, 0}, 0);
    EXPECT_EQ(t.lines, 1);
    EXPECT_LE(t.extent.x, 200.5f);
    // 80 / kBasePx is the scale the requested size would give, so anything smaller proves the word
    // was shrunk.
    EXPECT_LT(t.scale, 80.0f / FontAtlas::kBasePx);
}

TEST_F(TextLayoutTest, SkipsCodePointsNoFontHas) {
    // U+10FFFD is a private-use code point no DejaVu face draws.
    const TextLayout t = layout_text(font_,
                                     "A\xF4\x8F\xBF\xBD"
                                     "B\xFF",
                                     48, {0, 0}, 0);
    // Only A and B remain: U+10FFFD decodes correctly but has no glyph, while the stray FF is
    // already dropped by the decoder.
    EXPECT_EQ(t.glyphs.size(), 2u);
}

TEST(TextWithoutFont, LogsOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    FontAtlas font;
    EXPECT_FALSE(font.load(
        {"/nonexistent"}, [&](const std::string& l) { lines.push_back(l); }, false));
    // Fatal, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not found"), std::string::npos);
    UiBatch batch(&font);
    // The batch holds a font whose load failed, so text must add no shapes, not even a shadow.
    batch.text("LEVEL 7", {540, 100}, {400, 100}, 64, 0, readable_text(glm::vec4(1), 64));
    EXPECT_EQ(batch.shape_count(), 0u);
}

}  // namespace
}  // namespace br::render
