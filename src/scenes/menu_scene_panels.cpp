// The menu's main panel, gun selection panel, armory bar and the coin bar on top of them all.
#include <fmt/format.h>

#include "menu/start_game.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

// The dark track behind a stat bar's orange fill.
constexpr Color kBarBack{0.05f, 0.04f, 0.03f, 0.7f};

// A group of the full reference size, centred, so its children are placed from the middle of the
// screen and a whole panel is shown or hidden through one object.
GameObject& full_screen_group(Build& b, GameObject& canvas, const std::string& name) {
    return ui::group(b.e, canvas, name, {0, 0, kRefWidth, kRefHeight});
}

// An icon button with its caption underneath.
// `sprite` empty: the button shows `glyph` in big type instead of a picture.
Button& icon_button(Build& b, GameObject& parent, const std::string& name, float x, float y,
                    const std::string& sprite, const std::string& caption, const char* op,
                    const std::string& glyph = "") {
    // The backing is 196 wide against the button's 150, which leaves a rim of 23 on each side.
    // Backing and caption are children of the parent, not of the button, so hiding the returned
    // button alone leaves both on screen.
    ui::panel(b.e, parent, name + "Back", {x, y, 196, 196}, "button", ui::kOrange);
    // With a sprite, the picture is the whole button and the label stays empty. Without one, the
    // glyph becomes the label on the plain button sprite, as for the settings gear.
    Button& button = sprite.empty() ? b.button(parent, name, {x, y, 150, 150}, glyph, {op},
                                               "button", ui::kOrange)
                                    : b.button(parent, name, {x, y, 150, 150}, "", {op}, sprite);
    if (!glyph.empty()) {
        if (Text* t = button.object().get_in_children<Text>()) t->font_size = 110;
    }
    title(b.e, parent, name + "Caption", {x, y + 132, 240, 50}, caption, 36, kCream);
    return button;
}

void stat_bar(Build& b, GameObject& card, const std::string& label, int value, float y) {
    ui::text(b.e, card, label + "Label", {-250, y, 300, 50}, label, 34, kCream, -1);
    ui::panel(b.e, card, label + "Bar", {140, y, 460, 30}, "panel", kBarBack);
    // The value is a percentage of 456, the 460 wide track less 2 at each end. Images are placed
    // by their centre, so the centre moves with the width to hold the left edge at 140 - 228 =
    // -88. A value of 50 gives a width of 228 centred at 26, from -88 to 140. Nothing is clamped:
    // a value above 100 runs past the track.
    const float fill = 456.0f * static_cast<float>(value) / 100.0f;
    ui::image(b.e, card, label + "Fill", {140 - 228 + fill / 2, y, fill, 24}, "", ui::kOrange);
}

// The cards all take the same place on the panel, and the caller stores them in content order, so
// gunspecs[i] is the card of guns[i]. The index must be below the number of guns.
GameObject& gun_card(Build& b, GameObject& parent, std::size_t i) {
    const GunCard& g = b.content.guns[i];
    GameObject& card = ui::panel(b.e, parent, "GunCard" + std::to_string(i), {0, 355, 960, 400});
    ui::image(b.e, card, "Icon", {-330, -115, 230, 150}, g.icon);
    title(b.e, card, "Name", {110, -155, 700, 70}, g.title, 56);
    ui::text(b.e, card, "Blurb", {110, -78, 700, 96}, g.blurb, 40, kCream);
    stat_bar(b, card, "DAMAGE", g.damage, 4);
    stat_bar(b, card, "FIRE RATE", g.fire_rate, 56);
    stat_bar(b, card, "ACCURACY", g.accuracy, 108);
    // A price of 0 means a free gun, the same test by which buy_button leaves out the button.
    const std::string price = g.price == 0 ? "FREE" : fmt::format("{} COINS", g.price);
    ui::text(b.e, card, "Price", {0, 160, 600, 50}, price, 38, ui::kGold);
    return card;
}

// The gun's buy button, hidden until the gun-button rule shows it; none for a free gun.
ObjectRef buy_button(Build& b, GameObject& panel, std::size_t i) {
    const GunCard& g = b.content.guns[i];
    // The empty ref still takes a slot in buy_buttons, which keeps its indices equal to those of
    // the guns.
    if (g.price == 0) return {};
    const std::string label = fmt::format("BUY   {}", g.price);
    Button* buy = nullptr;
    // A gun without a handler of its own goes through the common "buy_gun", which is told the gun
    // by its index as a string. Build::button takes handler names without arguments, so the button
    // is made with an empty list and bound separately. For the gun at index 4 the argument is "4".
    if (g.buy_handler.empty()) {
        buy = &b.button(panel, "Buy" + g.model, {0, 640, 620, 160}, label, {});
        buy->bind(b.controller.ref(), start_game::kClassName, "buy_gun", std::to_string(i));
    } else {
        buy = &b.button(panel, "Buy" + g.model, {0, 640, 620, 160}, label, {g.buy_handler.c_str()});
    }
    ui::image(b.e, buy->object(), "Coin", {-215, 0, 80, 80}, "coin");
    buy->object().set_shown(false);
    return buy->object().ref();
}

}  // namespace

void build_top_bar(Build& b) {
    GameObject& bar = ui::canvas(b.e, "TopBarCanvas", 15);
    // Clear of the top banner's slot, with the "+" whole on screen and big enough for a thumb.
    GameObject& pill = ui::panel(b.e, bar, "CoinPill", {290, -726, 440, 104});
    ui::image(b.e, pill, "CoinIcon", {-165, 0, 78, 78}, "coin");
    Text& coins = ui::text(b.e, pill, "TotalCoins", {-20, 0, 190, 80}, "0", 58, ui::kGold);
    // build_reward_window takes totalCoins[0] as its coin text, so this bar has to be built before
    // it; otherwise that window gets an empty ref.
    b.game.totalCoins.emplace_back(&coins);
    b.button(pill, "AddCoins", {150, 0, 124, 124}, "+", {"coins_purchase"}, "green");
    Text& fps = ui::text(b.e, bar, "FPSText", {-390, 925, 300, 50}, "", 34, kCream, -1);
    b.game.FPSText = Ref<Text>(&fps);
}

void build_main_panel(Build& b, GameObject& canvas) {
    GameObject& main = full_screen_group(b, canvas, "Start_game");
    // build_armory_bar puts its entrance button on this object and dereferences the ref to do so,
    // so the main panel must be built first.
    b.game.Start_game = main.ref();
    title(b.e, main, "Title1", {0, -600, 1000, 170}, "BOTTLE", 168);
    title(b.e, main, "Title2", {0, -450, 1000, 170}, "RANGE", 168, kCream);
    ui::text(b.e, main, "Subtitle", {0, -355, 1000, 60}, "WILD WEST SHOOTING GALLERY", 42, kCream);
    GameObject& badge = ui::panel(b.e, main, "ClearedBadge", {0, -280, 460, 84});
    ui::text(b.e, badge, "Label", {-70, 0, 300, 60}, "LEVELS CLEARED", 34, kCream);
    // levelscleared is a list because the main, gun and level panels each have such a badge; each
    // builder appends its own count.
    b.game.levelscleared.emplace_back(
        &ui::text(b.e, badge, "Count", {160, 0, 100, 64}, "0", 52, ui::kGold));
    b.button(main, "Quit", {-400, -726, 200, 124}, "QUIT", {"quit_panel"}, "red");

    b.button(main, "Play", {0, 330, 620, 180}, "PLAY", {"level_selection"}, "green");
    icon_button(b, main, "DailyReward", -375, 540, "gift", "DAILY", "_Daily_reward");
    icon_button(b, main, "FreeCoins", -125, 540, "coin", "+150", "freecoins");
    icon_button(b, main, "MoreGames", 125, 540, "ad", "MORE", "more");
    icon_button(b, main, "Settings", 375, 540, "", "SETTINGS", "Settings", "\u2699");
    Text& due = ui::text(b.e, main, "NextReward", {-375, 712, 240, 46}, "", 34, ui::kGold);
    // Kept in Build only to be handed on: build_reward_window passes it to the reward interface as
    // MytextTimeDue. Built in the other order, that countdown would have no text to write to.
    b.next_reward_text = Ref<Text>(&due);

    b.button(main, "EnemyMode", {-250, 820, 460, 130}, "ENEMY MODE", {"enemy_mode"}, "red");
}

void build_gun_panel(Build& b, GameObject& canvas) {
    GameObject& panel = full_screen_group(b, canvas, "gun_selection");
    panel.set_shown(false);
    b.game.gun_selection = panel.ref();
    title(b.e, panel, "Title", {0, -605, 1000, 110}, "CHOOSE YOUR GUN", 92);
    GameObject& badge = ui::panel(b.e, panel, "ClearedBadge", {0, -530, 460, 70});
    ui::text(b.e, badge, "Label", {-70, 0, 300, 50}, "LEVELS CLEARED", 34, kCream);
    b.game.levelscleared.emplace_back(
        &ui::text(b.e, badge, "Count", {160, 0, 100, 56}, "0", 44, ui::kGold));
    b.button(panel, "Previous", {-430, -120, 150, 170}, "\u25C0", {"previous"});
    b.button(panel, "Next", {430, -120, 150, 170}, "\u25B6", {"nxt"});
    for (std::size_t i = 0; i < b.content.guns.size(); ++i)
        b.game.gunspecs.push_back(gun_card(b, panel, i).ref());

    // This button and the buy buttons have the same position and size, so they take turns: the buy
    // buttons start hidden, and the controller holds refs to all of them to switch between them.
    Button& to_levels =
        b.button(panel, "ToLevels", {0, 640, 620, 160}, "SELECT LEVEL", {"wildWest"}, "green");
    b.game.tolevelsbtn = to_levels.object().ref();
    // One entry for every gun, free ones included, so that a gun's index finds its button. An
    // entry may be an empty ref and has to be tested before use.
    for (std::size_t i = 0; i < b.content.guns.size(); ++i)
        b.game.buy_buttons.push_back(buy_button(b, panel, i));
    // The start-up check keeps the pump gun at index 2 and the rifle at 3.
    b.game.pumppurchasebtn = b.game.buy_buttons[2];
    // These two refs are second handles on buttons already in buy_buttons, not further buttons.
    // The fixed indices need at least four guns in the content, and reordering the guns would tie
    // the refs to the wrong ones.
    b.game.riflepurchasebtn = b.game.buy_buttons[3];
    b.button(panel, "Back", {-370, 845, 280, 124}, "BACK", {"back"}, "red");
}

void build_armory_bar(Build& b, GameObject& canvas) {
    GameObject& bar = full_screen_group(b, canvas, "ArmoryBar");
    bar.set_shown(false);
    title(b.e, bar, "Title", {0, -620, 1000, 130}, "ARMORY", 120);
    ui::text(b.e, bar, "Subtitle", {0, -525, 1000, 60}, "EVERY GUN OF THE RANGE", 40, kCream);
    for (int rack = 1; rack <= 3; ++rack) {
        // Racks 1, 2 and 3 land at x -330, 0 and 330. The rack number is both in the caption and,
        // as a string, the argument of the "car" handler.
        Button& pick = ui::button(b.e, bar, fmt::format("Rack{}", rack),
                                  {-330.0f + 330.0f * (rack - 1), 540, 280, 124},
                                  fmt::format("RACK {}", rack), "blue");
        pick.bind(b.controller.ref(), start_game::kClassName, "car", std::to_string(rack));
    }
    b.button(bar, "FreeMode", {0, 690, 560, 124}, "FREE MODE", {"Mode_game"});
    // Copies for the listeners below, which run long after this function and its references are
    // gone. Start_game must already be set here, or the back button would never hide the bar.
    ObjectRef bar_ref = bar.ref(), main_ref = b.game.Start_game;
    Button& back =
        b.button(bar, "Back", {-300, 840, 380, 124}, "BACK", {"back", "backfrommilitary"}, "red");
    // The bar goes once the main panel is back (back may take two steps from a picked rack).
    back.add_listener([bar_ref, main_ref] {
        if (bar_ref && main_ref && main_ref->shown()) bar_ref->set_shown(false);
    });
    // Unlike BACK, this hides the bar without looking at the main panel.
    Button& home = b.button(bar, "Home", {300, 840, 380, 124}, "HOME",
                            {"Start_games", "backfrommilitary"}, "green");
    home.add_listener([bar_ref] {
        if (bar_ref) bar_ref->set_shown(false);
    });

    // The main panel's way in.
    Button& open = b.button(*b.game.Start_game, "Armory", {250, 820, 460, 130}, "ARMORY",
                            {"car_selection", "military"}, "blue");
    open.add_listener([bar_ref] {
        if (bar_ref) bar_ref->set_shown(true);
    });
}

}  // namespace br::menu_scene
