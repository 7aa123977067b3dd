// UI items to shapes, without a window: fallbacks, full-screen stretching, labels, backdrop.
#include <gtest/gtest.h>

#include "art/demo_frame.hpp"
#include "platform/gl/ui_compose.hpp"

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
