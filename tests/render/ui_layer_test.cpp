// The kept UI layer: a frame that changes a few items draws only round them again, and shows the
// same pixels as a layer drawn from scratch.
#include <algorithm>

#include "art/demo_frame.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// Draws a frame and reads it back before the buffers are swapped, with the layer's redrawn pixels.
Image draw_and_read(Window& window, const Frame& frame, long long& redrawn) {
    window.poll();
    window.draw(frame);
    redrawn = window.ui_layer_redrawn();
    Image img;
    img.width = window.size().x;
    img.height = window.size().y;
    img.rgba = window.read_pixels();
    window.present();
    return img;
}

UiItem* find_text(Frame& frame, const std::string& text) {
    for (UiItem& item : frame.ui)
        if (item.text == text) return &item;
    return nullptr;
}

// `frame` drawn over a layer emptied first, so every item in it is drawn again.
Image drawn_from_scratch(Window& window, const Frame& frame) {
    Frame bare = frame;
    bare.ui.clear();
    bare.banners.clear();
    long long redrawn = -1;
    draw_and_read(window, bare, redrawn);
    return draw_and_read(window, frame, redrawn);
}

std::size_t bytes_differing(const Image& a, const Image& b) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
        differ += a.rgba[i] != b.rgba[i];
    return differ;
}

TEST_F(WindowTest, TheUiLayerDrawsAgainOnlyWhatChanged) {
    const Frame before = demo_range_frame();
    Frame after = before;
    // The timer ticks (glyphs it already has, so the atlas stays as it was), the crosshair moves,
    // the last button goes and the banner after it moves up in the draw order.
    UiItem* timer = find_text(after, "0:42");
    ASSERT_NE(timer, nullptr);
    timer->text = "0:24";
    for (UiItem& item : after.ui)
        if (item.sprite == "crosshair") item.center += glm::vec2(60.0f, -40.0f);
    ASSERT_EQ(after.ui.back().text, "SWAP");
    after.ui.pop_back();

    long long redrawn = -1;
    const Image old = draw_and_read(*window_, before, redrawn);
    draw_and_read(*window_, before, redrawn);
    EXPECT_EQ(redrawn, 0) << "an unchanged UI draws nothing again";
    const Image partial = draw_and_read(*window_, after, redrawn);
    const long long whole = static_cast<long long>(partial.width) * partial.height;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, whole / 4) << "only round the changed items";

    EXPECT_EQ(bytes_differing(partial, drawn_from_scratch(*window_, after)), 0u)
        << "pixels left over from the frame before";
    // And the change shows: the swap button's blue is gone from the picture.
    const glm::ivec4 button = old.at_ref({75, 1590}), gone = partial.at_ref({75, 1590});
    EXPECT_GT(button.z - button.x, 60) << "the swap button is blue";
    EXPECT_LT(gone.z - gone.x, button.z - button.x - 40);
}

// `after` is `before` with the countdown showing digits no text in `before` shows.
void show_new_digits(const Frame& before, Frame& after) {
    after = before;
    UiItem* timer = find_text(after, "0:42");
    ASSERT_NE(timer, nullptr);
    timer->text = "0:38";
    for (const UiItem& item : before.ui) {
        ASSERT_EQ(item.text.find_first_of("38"), std::string::npos) << item.text;
    }
}

// A countdown reaching a digit it has not shown yet adds glyphs to the atlas mid-play: that must
// cost a redraw round the countdown, not of the whole layer, and leave the rest as drawn.
TEST_F(WindowTest, GlyphsNewToTheAtlasRedrawOnlyRoundTheirText) {
    const Frame before = demo_range_frame();
    Frame after;
    ASSERT_NO_FATAL_FAILURE(show_new_digits(before, after));

    long long redrawn = -1;
    const Image old = draw_and_read(*window_, before, redrawn);
    draw_and_read(*window_, before, redrawn);
    const Image partial = draw_and_read(*window_, after, redrawn);
    const long long whole = static_cast<long long>(partial.width) * partial.height;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, whole / 20) << "only round the countdown";
    EXPECT_GT(bytes_differing(old, partial), 0u) << "the countdown changed on screen";
    EXPECT_EQ(bytes_differing(partial, drawn_from_scratch(*window_, after)), 0u)
        << "the new glyphs or the text drawn before them read differently";
}

// Every digit's glyph is made by the first 3D frame, so a countdown or score reaching a digit it
// has not shown yet rasterises nothing in play.
TEST_F(WindowTest, DigitsNewToTheScreenNeedNoGlyphsInPlay) {
    const Frame before = demo_range_frame();
    long long redrawn = -1;
    draw_and_read(*window_, before, redrawn);
    const std::size_t held = window_->glyphs_held();
    Frame after;
    ASSERT_NO_FATAL_FAILURE(show_new_digits(before, after));
    draw_and_read(*window_, after, redrawn);
    EXPECT_EQ(window_->glyphs_held(), held);
    after.ui.back().text = "Q";  // other new characters are still made when first shown
    draw_and_read(*window_, after, redrawn);
    EXPECT_EQ(window_->glyphs_held(), held + 1);
}

}  // namespace
}  // namespace br::render::test
