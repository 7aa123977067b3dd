// The enemy level scene's screen: counter, message, health, attack button and the result panel.
#include <initializer_list>

#include "enemy_mode/GameWinLooseManager.hpp"
#include "enemy_mode/OnScreenMsgController.hpp"
#include "enemy_mode/level_tags.hpp"
#include "scenes/enemy_level_parts.hpp"
#include "scenes/ui_builder.hpp"

namespace br::enemy_scene {

namespace {

// Builds the HUD canvas and connects its widgets to the components that use them. build_hud puts
// an OnScreenMsgController on a tagged object, gives it the counter and message texts, and returns
// the health text and attack button to the caller. result_panel adds the win and lose groups,
// hides them and leaves references to them in the same controller. Buttons name their
// GameWinLooseManager method as text, so the compiler does not catch a misspelt one.
constexpr float kButtonW = 560, kButtonH = 140;

// One button of a column: op is the method it calls, and arg is passed along as text.
struct PanelButton {
    const char* name;
    const char* label;
    const char* op;
    const char* arg;  // empty: no argument
};

void add_buttons(Engine& e, GameObject& parent, GameObject& handler,
                 std::initializer_list<PanelButton> list, float first_y) {
    float y = first_y;
    for (const PanelButton& b : list) {
        Button& button = ui::button(e, parent, b.name, {0, y, kButtonW, kButtonH}, b.label);
        // An empty arg selects the bind without an argument; arg is dereferenced, so it must never
        // be null.
        if (*b.arg)
            button.bind(handler.ref(), "GameWinLooseManager", b.op, b.arg);
        else
            button.bind(handler.ref(), "GameWinLooseManager", b.op);
        // Each step is 140 + 40 = 180, so three buttons starting at -230 sit at -230, -50 and 130.
        y += kButtonH + 40;
    }
}

// The result panel: won and lost content under one panel, all hidden until the outcome is known.
GameObject& result_panel(Engine& e, GameObject& canvas, OnScreenMsgController& messages) {
    // Above the attack button, so the button is not half under the panel.
    GameObject& panel = ui::panel(e, canvas, "After Game Panel", {0, 20, 900, 1040});
    // The manager lives on the panel because the panel is the handler given to every add_buttons
    // call below.
    panel.add<GameWinLooseManager>();
    GameObject& win = ui::group(e, panel, "Win Game Panel", {0, 0, 900, 1040});
    ui::text(e, win, "Title", {0, -430, 800, 140}, "LEVEL CLEARED", 84, ui::kGold);
    add_buttons(e, win, panel,
                {{"Next Level Button", "NEXT LEVEL", "Set_Panel_Selection_state", "1"},
                 {"Replay Button", "REPLAY", "Restart_Level", ""},
                 {"Menu Button", "MENU", "Set_Panel_Selection_state", "0"}},
                -230);
    GameObject& lose = ui::group(e, panel, "Loose Game Panel", {0, 0, 900, 1040});
    ui::text(e, lose, "Title", {0, -430, 800, 140}, "KNOCKED OUT", 84, ui::kRed);
    add_buttons(e, lose, panel,
                {{"Retry Button", "TRY AGAIN", "Restart_Level", ""},
                 {"Levels Button", "LEVELS", "Set_Panel_Selection_state", "1"},
                 {"Menu Button", "MENU", "Set_Panel_Selection_state", "0"}},
                -230);
    // Parented to the panel rather than to a group, so it belongs to both outcomes; 410 leaves it
    // below the last group button at 130.
    add_buttons(e, panel, panel, {{"Bottle Range Button", "BOTTLE RANGE", "open_bottle_menu", ""}},
                410);
    // The groups are hidden separately from the panel, so an outcome needs both the panel and its
    // own group shown.
    win.set_shown(false);
    lose.set_shown(false);
    panel.set_shown(false);
    messages.After_Game_Panel = panel.ref();
    messages.Win_Game_Panel = win.ref();
    messages.Loose_Game_Panel = lose.ref();
    return panel;
}

}  // namespace

Hud build_hud(Engine& e) {
    GameObject& canvas = ui::canvas(e, "HUD");
    GameObject& controller = e.create("Screen Message Controller");
    controller.tag = kScreenMessageTag;
    auto& messages = controller.add<OnScreenMsgController>();
    messages.EnemiesCount = &ui::text(e, canvas, "Enemies Count", {-250, -720, 560, 90},
                                      "Enemies left : 0", 54, ui::kWhite, -1);
    Hud hud;
    hud.health =
        &ui::text(e, canvas, "Health", {270, -720, 480, 90}, "Health : 100", 54, ui::kGreen, 1);
    // Between the counters' row and the result panel, its box touching neither.
    messages.ScreenMessage =
        &ui::text(e, canvas, "Screen Message", {0, -590, 1000, 160}, "", 110, ui::kGold);
    ui::text(e, canvas, "Hint", {-230, 850, 560, 100}, "Drag or use the arrow keys to move", 40,
             ui::kWhite, -1);
    // Its top edge is at 720 - 140 = 580, clear of the result panel, which ends at 20 + 520 = 540.
    hud.attack = &ui::button(e, canvas, "Attack Button", {330, 720, 280, 280}, "ATTACK", "button",
                             ui::kOrange);
    if (Text* label = hud.attack->object().get_in_children<Text>()) label->font_size = 64;
    result_panel(e, canvas, messages);
    return hud;
}

}  // namespace br::enemy_scene
