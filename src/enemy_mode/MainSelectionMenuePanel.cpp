// The enemy flow's menu: which of its main and level panels is up.
#include "enemy_mode/MainSelectionMenuePanel.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/game_manager.hpp"

namespace br {

namespace {

// Given to load_scene as a number, where the flow's own scenes are opened by name, so it has to
// follow any change in scene numbering. GameWinLooseManager.cpp keeps its own copy of the value.
constexpr int kBottleMenuScene = 1;

using refs::show;

}  // namespace

void MainSelectionMenuePanel::bind(ClassBindings& b) {
    b.field("LevelPanel", &MainSelectionMenuePanel::LevelPanel);
    b.field("MainMenuePanel", &MainSelectionMenuePanel::MainMenuePanel);
    b.op("PlayGame", &MainSelectionMenuePanel::PlayGame);
    b.op("Got_Main_Menue", &MainSelectionMenuePanel::Got_Main_Menue);
    b.op("Options", &MainSelectionMenuePanel::Options);
    b.op("ExitGame", &MainSelectionMenuePanel::ExitGame);
    b.op("open_bottle_menu", &MainSelectionMenuePanel::open_bottle_menu);
}

// Starts no level; it only switches to the level panel. The choice is kept in a static of
// GameManager, which the result panel's buttons also set before loading the menu scene, so start()
// shows the panel they asked for.
void MainSelectionMenuePanel::PlayGame() {
    GameManager::In_Level_Panel_Selection = 1;
    Activate_prefered_Panels();
}

void MainSelectionMenuePanel::Got_Main_Menue() {
    engine().log().write("back button called");
    GameManager::In_Level_Panel_Selection = 0;
    Activate_prefered_Panels();
}

void MainSelectionMenuePanel::open_bottle_menu() {
    engine().load_scene(kBottleMenuScene);
}

void MainSelectionMenuePanel::Activate_prefered_Panels() {
    const int panel = GameManager::In_Level_Panel_Selection;
    // Any other value leaves both panels as they are; past this point exactly one of the two is
    // shown.
    if (panel != 0 && panel != 1) return;
    show(MainMenuePanel, panel == 0);
    show(LevelPanel, panel == 1);
}

BR_REGISTER_CLASS(MainSelectionMenuePanel);

}  // namespace br
