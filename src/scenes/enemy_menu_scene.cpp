// The enemy flow's menu scene "starterMenueScene": main panel, level panel, loading panel.
#include <string>
#include <vector>

#include "enemy_mode/LevelSelectionmanager.hpp"
#include "enemy_mode/LevelUnlocker.hpp"
#include "enemy_mode/MainSelectionMenuePanel.hpp"
#include "enemy_mode/no_top_banner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/lock_badge.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_builder.hpp"

namespace br {
namespace {

// Builds the menu scene from a managers object, which carries the menu components, and one canvas
// holding three panels. Buttons are bound to the managers object with a component's class name and
// a method name as strings, so renaming such a method means changing the string here too. The
// components are added before the panels because level_panel fills the unlocker's button list
// while it builds. The level and loading panels start hidden, which leaves the main panel in view.
constexpr int kEnemyLevels = 5;
constexpr float kButtonW = 640, kButtonH = 150;

// Play, options, exit and the way back to the bottle game.
GameObject& main_panel(Engine& e, GameObject& canvas, GameObject& managers) {
    GameObject& p =
        ui::panel(e, canvas, "Main Menue Panel", {0, 0, 1080, 1920}, "panel", ui::kDark);
    ui::text(e, p, "Title", {0, -600, 1000, 200}, "SALOON BRAWL", 120, ui::kGold);
    struct Entry {
        const char* name;
        const char* label;
        const char* op;
    };
    const Entry entries[] = {{"Play Button", "PLAY", "PlayGame"},
                             {"Options Button", "OPTIONS", "Options"},
                             {"Exit Button", "EXIT", "ExitGame"},
                             {"Bottle Range Button", "BOTTLE RANGE", "open_bottle_menu"}};
    // Boxes are given by their centres, with y growing downwards. At a step of 210 the four
    // buttons sit at -150, 60, 270 and 480, with a gap of 60 between neighbours.
    float y = -150;
    for (const Entry& entry : entries) {
        ui::button(e, p, entry.name, {0, y, kButtonW, kButtonH}, entry.label)
            .bind(managers.ref(), "MainSelectionMenuePanel", entry.op);
        y += kButtonH + 60;
    }
    return p;
}

// One button per level; only the first is open as the scene sets them up.
GameObject& level_panel(Engine& e, GameObject& canvas, GameObject& managers,
                        std::vector<Ref<Button>>& buttons) {
    GameObject& p = ui::panel(e, canvas, "Level Panel", {0, 0, 1080, 1920}, "panel", ui::kDark);
    ui::text(e, p, "Title", {0, -700, 1000, 160}, "CHOOSE A LEVEL", 90, ui::kGold);
    for (int level = 1; level <= kEnemyLevels; ++level) {
        const std::string n = std::to_string(level);
        // Level 1 lands at -420 and level 5 at -420 + 4 * 200 = 380. Its lower edge is then at
        // 455, clear of the Back button, which begins at 695; a seventh level, at 780, would run
        // into it.
        const float y = -420 + (level - 1) * (kButtonH + 50);
        Button& b =
            ui::button(e, p, "Level " + n + " Button", {0, y, kButtonW, kButtonH}, "LEVEL " + n);
        // The level number travels as text, "3" for level 3, as the bound call's argument.
        b.bind(managers.ref(), "LevelSelectionmanager", "SetSelectedLevel", n);
        b.interactable = level == 1;
        // A locked level shows a padlock, not only a greyer button.
        GameObject& lock =
            ui::image(e, b.object(), "Padlock", {kButtonW / 2 - 80, 0, 90, 90}, "lock").object();
        b.object().add<LockBadge>().badge = lock.ref();
        // Buttons go in by rising level, so index i belongs to level i + 1.
        buttons.push_back(&b);
    }
    ui::button(e, p, "Back Button", {0, 760, 420, 130}, "BACK", "button", ui::kOrange)
        .bind(managers.ref(), "MainSelectionMenuePanel", "Got_Main_Menue");
    p.set_shown(false);
    return p;
}

void build_enemy_menu(Engine& engine, Scene&) {
    GameObject& managers = engine.create("Menu Managers");
    GameObject& canvas = ui::canvas(engine, "Canvas");
    auto& menu = managers.add<MainSelectionMenuePanel>();
    auto& unlocker = managers.add<LevelUnlocker>();
    auto& selection = managers.add<LevelSelectionmanager>();
    managers.add<no_top_banner>();
    menu.MainMenuePanel = main_panel(engine, canvas, managers).ref();
    menu.LevelPanel = level_panel(engine, canvas, managers, unlocker.List_of_LevelButtons).ref();
    GameObject& loading =
        ui::panel(engine, canvas, "Loading Panel", {0, 0, 1080, 1920}, "panel", Color{0, 0, 0, 1});
    ui::text(engine, loading, "Text", {0, 0, 900, 140}, "Loading...", 80, ui::kOrange);
    loading.set_shown(false);
    selection.LoadingPanel = loading.ref();
}

}  // namespace

BR_REGISTER_SCENE(enemy_menu, scene_list::kEnemyMenu.index, scene_list::kEnemyMenu.name,
                  build_enemy_menu);

}  // namespace br
