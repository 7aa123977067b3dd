// The sample level-select menu: title, coin balance, four guns and 30 level tiles.
#include <string>

#include "art/demo_frame.hpp"

namespace br::render {

namespace {

// Fills a frame with a level-select screen made of UI items alone, with the 3D scene switched off.
// The header, the gun row and the level grid are added in turn, then the gift and play buttons.
// The helpers share nothing but the frame, and each pushes a panel or tile before the pictures
// that belong on it.
void add_header(Frame& f) {
    UiItem bar = ui_item(UiKind::Panel, {540, 150}, {1040, 190}, "panel");
    bar.corner = 40;
    f.ui.push_back(bar);
    f.ui.push_back(ui_item(UiKind::Image, {130, 150}, {130, 130}, "avatar1"));
    f.ui.push_back(ui_item(UiKind::Text, {445, 150}, {470, 100}, "", "SELECT LEVEL", 58));
    f.ui.push_back(ui_item(UiKind::Image, {730, 150}, {80, 80}, "coin"));
    UiItem coins = ui_item(UiKind::Text, {845, 150}, {140, 80}, "", "1,250", 46);
    coins.color = {1.0f, 0.9f, 0.5f, 1.0f};
    f.ui.push_back(coins);
    f.ui.push_back(ui_item(UiKind::Button, {975, 150}, {100, 100}, "music_on"));
}

void add_guns(Frame& f) {
    const char* guns[4] = {"gun_pistol", "gun_heavy_pistol", "gun_pump", "gun_rifle"};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x 150, 410, 670 and 930, which leaves 20 between tiles 240 wide.
        const glm::vec2 c(150.0f + 260.0f * i, 360.0f);
        UiItem tile = ui_item(UiKind::Button, c, {240, 170}, i == 0 ? "blue" : "panel");
        tile.corner = 30;
        f.ui.push_back(tile);
        f.ui.push_back(ui_item(UiKind::Image, c + glm::vec2(0, -10), {200, 100}, guns[i]));
        if (i == 3) f.ui.push_back(ui_item(UiKind::Image, c + glm::vec2(80, 50), {60, 60}, "lock"));
    }
}

void add_level_grid(Frame& f) {
    for (int n = 0; n < 30; ++n) {
        const int col = n % 5, row = n / 5;
        // Five tiles to a row: n = 7 is column 2, row 1, centred at (540, 820).
        const glm::vec2 c(150.0f + 195.0f * col, 620.0f + 200.0f * row);
        const bool locked = n >= 12;
        const char* look = locked ? "blue" : (n == 11 ? "red" : "green");
        UiItem tile =
            ui_item(UiKind::Button, c, {170, 170}, look, locked ? "" : std::to_string(n + 1), 64);
        tile.corner = 32;
        // Locks start at level 13 but disabling only at level 21, so the sample holds locked tiles
        // of both kinds.
        tile.disabled = n >= 20;
        f.ui.push_back(tile);
        if (locked) {
            f.ui.push_back(ui_item(UiKind::Image, c + glm::vec2(0, -8), {90, 90}, "lock"));
            continue;
        }
        // The remainder equals n % 3, so levels 1, 2, 3 get one, two, three stars and the pattern
        // repeats. Level 12, the red tile, gets three empty ones.
        const int stars = n == 11 ? 0 : 1 + (n * 7) % 3;
        for (int s = 0; s < 3; ++s) {
            f.ui.push_back(ui_item(UiKind::Image, c + glm::vec2(-44.0f + 44.0f * s, 62), {44, 44},
                                   s < stars ? "star" : "star_empty"));
        }
    }
}

}  // namespace

Frame demo_menu_frame() {
    Frame f;
    f.show_3d = false;
    add_header(f);
    add_guns(f);
    add_level_grid(f);
    UiItem gift = ui_item(UiKind::Button, {150, 1830}, {130, 130}, "gift");
    f.ui.push_back(gift);
    UiItem play = ui_item(UiKind::Button, {620, 1830}, {520, 140}, "button", "PLAY", 70);
    play.corner = 70;
    f.ui.push_back(play);
    return f;
}

}  // namespace br::render
