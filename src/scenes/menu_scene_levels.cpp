// The level selection panel: thirty level tiles in five columns, stars under each, locks with their
// unlock-with-coins buttons, and the "Coming soon" note for the tiles beyond the twentieth level.
#include <fmt/format.h>

#include "menu/coming_soon.hpp"
#include "menu/start_game.hpp"
#include "menu/unlocking_level.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

constexpr int kLevelTiles = 30;
constexpr int kPlayableLevels = 20;
constexpr int kColumns = 5;
constexpr float kTile = 164, kPitchX = 200, kPitchY = 215, kTopRow = -475;

// One of the four star displays under a tile: `stars` gold stars, the rest empty.
GameObject& star_row(Engine& e, GameObject& parent, const std::string& name, float x, float y,
                     int stars) {
    GameObject& row = ui::group(e, parent, name, {x, y, 150, 48});
    for (int i = 0; i < 3; ++i)
        ui::image(e, row, fmt::format("Star{}", i), {-48.0f + 48.0f * i, 0, 46, 46},
                  i < stars ? "star" : "star_empty");
    return row;
}

void bind_level(Build& b, Button& tile, int n) {
    const ObjectRef target = b.controller.ref();
    if (n <= kPlayableLevels) {
        tile.bind(target, start_game::kClassName, "set_level_name", fmt::format("level_{}", n));
        tile.bind(target, start_game::kClassName, "set_level_number", std::to_string(n));
        tile.bind(target, start_game::kClassName, "gameplay");
    } else {
        tile.bind(target, coming_soon::kClassName, "show", std::to_string(n));
    }
}

// The lock over tile n (n >= 2) and, for the levels the menu can sell, its unlock button.
void lock_marker(Build& b, GameObject& parent, unlocking_level& list, int n, float x, float y) {
    GameObject& lock = ui::group(b.e, parent, fmt::format("Lock{}", n), {x, y, kTile, kTile});
    // A locked tile shows its padlock, not its number.
    ui::image(b.e, lock, "Cover", {0, 0, kTile, kTile}, "red");
    ui::image(b.e, lock, "Padlock", {0, -14, 96, 96}, "lock");
    list.lock_btn.push_back(lock.ref());
    if (n - 2 >= kPlayableLevels) return;
    b.game.levellocks.push_back(lock.ref());
    // The whole locked tile is the unlock button, so a thumb can hit it; it shows the price.
    Button& buy = b.button(lock, "Unlock", {0, 0, kTile, kTile}, "", {"levelunlockwithcoins"},
                           "button", ui::kOrange);
    ui::image(b.e, buy.object(), "Padlock", {0, -30, 80, 80}, "lock");
    ui::image(b.e, buy.object(), "Coin", {-42, 48, 44, 44}, "coin");
    ui::text(b.e, buy.object(), "Price", {22, 48, 90, 50}, "200", 40, ui::kWhite);
    buy.object().set_shown(false);
    b.game.levelpurchasebtns.push_back(buy.object().ref());
}

void level_tile(Build& b, GameObject& grid, unlocking_level& list, int n) {
    const int k = n - 1;
    const float x = (static_cast<float>(k % kColumns) - 2.0f) * kPitchX;
    const float y = kTopRow + static_cast<float>(k / kColumns) * kPitchY;
    Button& tile = ui::button(b.e, grid, fmt::format("Level{}", n), {x, y, kTile, kTile},
                              std::to_string(n), n == 1 ? "green" : "red");
    if (Text* label = tile.object().get_in_children<Text>()) label->font_size = 72;
    bind_level(b, tile, n);
    if (n >= 2) list.btn.emplace_back(&tile);
    const float stars_y = y + kTile / 2 + 30;
    list.no_star.push_back(star_row(b.e, grid, fmt::format("NoStar{}", n), x, stars_y, 0).ref());
    list.one_star.push_back(star_row(b.e, grid, fmt::format("OneStar{}", n), x, stars_y, 1).ref());
    list.two_star.push_back(star_row(b.e, grid, fmt::format("TwoStars{}", n), x, stars_y, 2).ref());
    list.three_star.push_back(
        star_row(b.e, grid, fmt::format("ThreeStars{}", n), x, stars_y, 3).ref());
    if (n >= 2) lock_marker(b, grid, list, n, x, y);
}

}  // namespace

void build_level_panel(Build& b, GameObject& canvas) {
    GameObject& panel = ui::group(b.e, canvas, "level_select", {0, 0, kRefWidth, kRefHeight});
    panel.set_shown(false);
    b.game.level_select = panel.ref();
    unlocking_level& list = *b.controller.get<unlocking_level>();

    title(b.e, panel, "Title", {0, -612, 1000, 100}, "SELECT LEVEL", 88);
    ui::panel(b.e, panel, "GridBack", {0, 92, 1040, 1300});
    GameObject& grid = ui::group(b.e, panel, "Grid", {0, 0, 1000, 1400});
    for (int n = 1; n <= kLevelTiles; ++n) level_tile(b, grid, list, n);

    Text& note =
        ui::text(b.e, panel, "ComingSoon", {0, 790, 900, 70}, "Coming soon", 60, ui::kGold);
    b.controller.get<coming_soon>()->message = Ref<Text>(&note);
    b.button(panel, "Back", {-370, 870, 280, 124}, "BACK", {"backfromwildWest"}, "red");
    GameObject& badge = ui::panel(b.e, panel, "ClearedBadge", {250, 870, 460, 90});
    ui::text(b.e, badge, "Label", {-60, 0, 300, 60}, "LEVELS CLEARED", 34, kCream);
    b.game.levelscleared.emplace_back(
        &ui::text(b.e, badge, "Count", {160, 0, 100, 64}, "0", 52, ui::kGold));
}

}  // namespace br::menu_scene
