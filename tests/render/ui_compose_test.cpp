// UI items to shapes, without a window: fallbacks, full-screen stretching, labels, backdrop.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/demo_frame.hpp"
#include "art/sprites.hpp"
#include "backend/gl/ui_compose.hpp"

namespace br::render {
namespace {

TEST(UiCompose, UnknownSpriteBecomesOnePlainRoundedRect) {
    UiBatch batch(nullptr);
    UiItem item = ui_item(UiKind::Image, {300, 400}, {200, 100}, "no_such_sprite");
    item.color = {0.2f, 0.4f, 0.6f, 1.0f};
    item.corner = 12;
    compose_item(batch, item, RefMapping::fit({1080, 1920}));
    ASSERT_EQ(batch.shape_count(), 1u);
    const UiVertex& v = batch.vertices()[0];
    EXPECT_EQ(batch.kind_of(0), ShapeKind::Box);
    EXPECT_FLOAT_EQ(v.shape.y, 12.0f);  // corner radius
    EXPECT_FLOAT_EQ(v.fill0.z, 0.6f);
    EXPECT_FLOAT_EQ(v.half.x, 100.0f);
}

TEST(UiCompose, FullScreenPanelsCoverLetterboxBarsOthersDoNot) {
    const RefMapping wide = RefMapping::fit({1600, 1920});  // 260 px bars each side
    UiBatch batch(nullptr);
    UiItem dim = ui_item(UiKind::Panel, {540, 960}, {1080, 1920});
    dim.color = {0, 0, 0, 0.5f};
    compose_item(batch, dim, wide);
    UiItem card = ui_item(UiKind::Panel, {540, 960}, {800, 600});
    compose_item(batch, card, wide);
    ASSERT_EQ(batch.shape_count(), 2u);
    EXPECT_NEAR(batch.vertices()[0].half.x * 2.0f, wide.visible_max().x - wide.visible_min().x,
                0.5f);
    EXPECT_FLOAT_EQ(batch.vertices()[4].half.x, 400.0f);
}

TEST(UiCompose, ButtonsCarryTheirLabelAndMenusGetABackdrop) {
    FontAtlas font;
    if (!font.load({}, nullptr)) GTEST_SKIP() << "DejaVu fonts are not installed";
    UiBatch batch(&font);
    compose_item(batch, ui_item(UiKind::Button, {540, 900}, {400, 140}, "", "PLAY", 64),
                 RefMapping::fit({1080, 1920}));
    int glyphs = 0;
    for (size_t i = 0; i < batch.shape_count(); ++i) glyphs += batch.kind_of(i) == ShapeKind::Glyph;
    EXPECT_EQ(glyphs, 2 * 4);  // shadow and face of each letter

    UiBatch menu(&font);
    compose_frame_ui(menu, demo_menu_frame(), RefMapping::fit({1080, 1920}));
    ASSERT_GT(menu.shape_count(), 100u);
    EXPECT_EQ(menu.kind_of(0), ShapeKind::Backdrop);
}

}  // namespace
}  // namespace br::render

namespace br::render {
namespace {

// Pictures stay inside the rectangle they are given: the promotion frames are wide, the splash
// square, the buttons in between. A little room is left for the soft edges of shadows.
TEST(UiCompose, PicturesStayInsideTheirRectangleAtEveryShape) {
    const char* const names[] = {"splash", "ad", "gift", "coin", "lock", "star"};
    // The shapes the game gives them: a promotion frame, the splash, a button, a small icon.
    const glm::vec2 sizes[] = {{730, 220}, {1000, 1000}, {620, 160}, {164, 164}, {46, 46}};
    for (const char* name : names) {
        for (const glm::vec2 size : sizes) {
            UiBatch batch(nullptr);
            const glm::vec2 centre{540, 960};
            ASSERT_TRUE(draw_sprite(batch, name, centre, size, 12)) << name;
            const float slack = 0.04f * std::min(size.x, size.y) + 2.0f;
            const glm::vec2 lo = centre - size * 0.5f - slack, hi = centre + size * 0.5f + slack;
            const auto& vs = batch.vertices();
            for (std::size_t i = 0; i + 3 < vs.size(); i += 4) {
                // A shape's own box (its quad is padded for soft edges).
                const glm::vec2 c =
                    (vs[i].pos + vs[i + 1].pos + vs[i + 2].pos + vs[i + 3].pos) * 0.25f;
                const glm::vec2 half = vs[i].half;
                EXPECT_TRUE(c.x - half.x >= lo.x && c.y - half.y >= lo.y && c.x + half.x <= hi.x &&
                            c.y + half.y <= hi.y)
                    << name << " at " << size.x << "x" << size.y << ": shape " << i / 4 << " at ("
                    << c.x << "," << c.y << ") half " << half.x << "x" << half.y;
            }
        }
    }
}

}  // namespace
}  // namespace br::render
