// Drawing whole frames in a hidden window: the demo range and menu come out as a picture, not a
// blank or a debug view.
#include <fstream>
#include <iterator>

#include "art/demo_frame.hpp"
#include "backend/gl/ui_layout.hpp"
#include "window_fixture.hpp"

namespace br::render::test {
namespace {

// The tests here draw a Frame through the fixture's render() and probe the returned image.
// Positions are in a 1080 by 1920 reference space, which at_ref() maps to the image, so the checks
// do not depend on the window's size. They use loose colour limits and pixel counts instead of
// comparing with a stored picture.
TEST_F(WindowTest, DemoRangeShowsSceneHudAndBanner) {
    const Image img = render(demo_range_frame(), "render_demo");
    std::ifstream png(shot_path("render_demo"), std::ios::binary);
    // A PNG file starts with one non-text byte and then the letters PNG, hence the offset of 1.
    // The zero fill makes a missing file fail the comparison instead of reading stale memory.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(distinct_colors(img), 400);
    // The sky at the top is blue-ish, the sand at the sides of the stage warm.
    const glm::ivec4 sky = img.at_ref({540, 420});
    // This fails only when red is at least 40 above blue, so a pale or hazy sky passes and a sandy
    // colour does not.
    EXPECT_GT(sky.z, sky.x - 40);
    // "LEVEL 7" is white text: its line holds bright pixels.
    int bright = 0;
    // One row is sampled at 120 points, every 4 units from 300 to 776, and more than 10 must be
    // almost white.
    for (int x = 300; x < 780; x += 4) {
        const glm::ivec4 p = img.at_ref({static_cast<float>(x), 130});
        if (p.x > 235 && p.y > 235 && p.z > 235) ++bright;
    }
    EXPECT_GT(bright, 10);
}

TEST_F(WindowTest, DemoMenuDrawsTiles) {
    const Image img = render(demo_menu_frame(), "render_menu");
    EXPECT_GT(distinct_colors(img), 200);
    // A green level tile sits where the grid starts.
    const glm::ivec4 tile = img.at_ref({150 - 60, 620 - 40});
    EXPECT_GT(tile.y, tile.x);
    EXPECT_GT(tile.y, tile.z);
}

}  // namespace
}  // namespace br::render::test

namespace br::render::test {
namespace {

// A plain dark backdrop panel, so drawn shapes stand out.
Frame blank_frame() {
    Frame f;
    f.show_3d = false;
    // Items are given by centre and size, so this panel covers the whole reference screen.
    UiItem back = ui_item(UiKind::Panel, {540, 960}, {1080, 1920});
    back.color = {0.1f, 0.1f, 0.12f, 1.0f};
    back.corner = 0;
    f.ui.push_back(back);
    return f;
}

TEST_F(WindowTest, EverySpriteDrawsInItsCell) {
    const char* sprites[] = {
        "star",      "star_empty", "lock",     "coin",      "green",      "red",
        "blue",      "button",     "panel",    "pause",     "close",      "fire",
        "crosshair", "gift",       "music_on", "music_off", "gun_pistol", "gun_heavy_pistol",
        "gun_pump",  "gun_rifle",  "avatar1",  "avatar2",   "avatar3",    "splash",
        "ad"};
    Frame with = blank_frame();
    const int n = static_cast<int>(std::size(sprites));
    for (int i = 0; i < n; ++i) {
        // Four columns 270 apart fill the width of 1080. Sprite 5, for example, is in column 1,
        // row 1, with its centre at (405, 410). The same formula is repeated below and must change
        // with this one.
        const glm::vec2 c(135.0f + 270.0f * (i % 4), 140.0f + 270.0f * (i / 4));
        with.ui.push_back(ui_item(UiKind::Image, c, {220, 220}, sprites[i]));
    }
    const Image a = render(with, "render_sprites");
    // The same backdrop without sprites is the baseline, so any difference inside a cell comes
    // from the sprites. Cells of 220 at a spacing of 270 leave gaps of 50 between neighbours.
    const Image b = render(blank_frame(), "");
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(sprites[i]);
        const glm::vec2 c(135.0f + 270.0f * (i % 4), 140.0f + 270.0f * (i / 4));
        // The scale is squared because this is an area in image pixels. At a scale of 0.25, for
        // example, a cell has 3025 pixels and the sprite must change more than 100.
        const int cell = static_cast<int>(220 * 220 * a.ref_scale() * a.ref_scale());
        EXPECT_GT(changed_pixels(a, b, c, {220, 220}), cell / 30);  // gun icons are slim
    }
    // The avatars are different pictures.
    const auto cell_of = [](int i) {
        return glm::vec2(135.0f + 270.0f * (i % 4), 140.0f + 270.0f * (i / 4));
    };
    int differ = 0;
    for (int y = -80; y <= 80; y += 8) {
        for (int x = -80; x <= 80; x += 8) {
            const glm::vec2 d(x, y);
            // Indices 20 and 21 are avatar1 and avatar2 in the list above, so a sprite added
            // before them shifts both numbers. The grid takes 21 by 21 samples, 441 in all, and
            // the cast to vec3 leaves alpha out.
            if (glm::length(glm::vec3(a.at_ref(cell_of(20) + d) - a.at_ref(cell_of(21) + d))) > 60)
                ++differ;
        }
    }
    EXPECT_GT(differ, 50);
}

TEST_F(WindowTest, UnknownSpriteIsAPlainRectInItsColour) {
    Frame f = blank_frame();
    UiItem odd = ui_item(UiKind::Image, {540, 960}, {300, 200}, "no_such_sprite");
    odd.color = {1.0f, 0.0f, 1.0f, 1.0f};
    f.ui.push_back(odd);
    f.meshes.push_back(place("no_such_mesh", {0, 0, 5}));
    const Image img = render(f, "");
    // Magenta is far from the dark backdrop in red and blue, and low green rules out a white
    // rectangle that ignores the item's colour.
    const glm::ivec4 p = img.at_ref({540, 960});
    EXPECT_GT(p.x, 240);
    EXPECT_LT(p.y, 20);
    EXPECT_GT(p.z, 240);
}

TEST_F(WindowTest, TextOfAnyUtf8IsDrawnWithoutTrouble) {
    Frame f = blank_frame();
    // The text mixes accented Latin, a symbol and Cyrillic with bytes that are not valid UTF-8,
    // among them an encoded surrogate, and ends in a valid four-byte character.
    f.ui.push_back(ui_item(UiKind::Text, {540, 960}, {1000, 300}, "",
                           "Ünïcødé ✓ привет \xff\xc0\xed\xa0\x80 \xf0\x9f\x8e\xaf", 72));
    const Image with = render(f, "render_text");
    const Image without = render(blank_frame(), "");
    // The valid letters around the bad bytes must still appear, so dropping the whole string would
    // fail here.
    EXPECT_GT(changed_pixels(with, without, {540, 960}, {1000, 300}), 2000);
}

TEST_F(WindowTest, PressedAndDisabledButtonsLookDifferent) {
    const auto frame_with = [](bool pressed, bool disabled) {
        Frame f = blank_frame();
        UiItem b = ui_item(UiKind::Button, {540, 960}, {500, 160}, "button", "PLAY", 70);
        b.pressed = pressed;
        b.disabled = disabled;
        f.ui.push_back(b);
        return f;
    };
    const Image normal = render(frame_with(false, false), "render_button");
    const Image pressed = render(frame_with(true, false), "");
    const Image disabled = render(frame_with(false, true), "");
    // The compared area is 200 high and the button 160, so changes up to 20 units above and below
    // it count as well.
    EXPECT_GT(changed_pixels(normal, pressed, {540, 960}, {500, 200}), 1000);
    EXPECT_GT(changed_pixels(normal, disabled, {540, 960}, {500, 200}), 5000);
}

TEST_F(WindowTest, SimulatedAdsAreDrawnWhereTheLayoutSaysAndMarked) {
    Frame f = blank_frame();
    f.banners = {"top standard", "bottom 280x250"};
    const Image banners = render(f, "render_banners");
    for (const char* description : {"top standard", "bottom 280x250"}) {
        SCOPED_TRACE(description);
        // The rectangle comes from the layout for the same description the frame was given, so the
        // probe follows the layout if it moves.
        const UiRect r = banner_rect(description);
        // A light card: most of its inside is near white.
        const glm::ivec4 p = banners.at_ref(r.center + r.size * glm::vec2(-0.47f, 0.25f));
        EXPECT_GT(p.x + p.y + p.z, 3 * 200);
    }
    // The frame is reused, so both banners are still set when the interstitial is drawn.
    f.interstitial = true;
    const Image full = render(f, "render_interstitial");
    const UiRect x = interstitial_close_rect();
    const glm::ivec4 cross = full.at_ref(x.center);
    EXPECT_GT(cross.x + cross.y + cross.z, 3 * 200);  // the white X
    const glm::ivec4 corner = full.at_ref({20, 1900});
    EXPECT_LT(corner.x + corner.y + corner.z, 3 * 40);  // everything else dimmed
}

}  // namespace
}  // namespace br::render::test

namespace br::render::test {
namespace {

// Phones and browsers run the same shaders as "#version 300 es".
TEST_F(WindowTest, TheSameShadersRunOnOpenGlEs) {
    std::string error;
    auto es = open_gles_window(error);
    if (!es) GTEST_SKIP() << "no OpenGL ES context here: " << error;
    // This is a separate window from the fixture's, so the frame is drawn and read back by hand
    // instead of through render().
    es->draw(demo_range_frame());
    Image img;
    img.width = es->size().x;
    img.height = es->size().y;
    img.rgba = es->read_pixels();
    EXPECT_TRUE(es->save_screenshot(shot_path("render_demo_gles")));
    EXPECT_GT(distinct_colors(img), 300);
}

}  // namespace
}  // namespace br::render::test
