// The enemy level's result panel buttons: back to the flow's menu on a chosen panel, or play again.
#include "enemy_mode/GameWinLooseManager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/game_manager.hpp"

namespace br {

namespace {

constexpr int kBottleMenuScene = 1;

}  // namespace

void GameWinLooseManager::bind(ClassBindings& b) {
    b.op("Set_Panel_Selection_state", &GameWinLooseManager::Set_Panel_Selection_state);
    b.op("Restart_Level", &GameWinLooseManager::Restart_Level);
    b.op("open_bottle_menu", &GameWinLooseManager::open_bottle_menu);
}

void GameWinLooseManager::Set_Panel_Selection_state(int State) {
    GameManager::In_Level_Panel_Selection = State;
    engine().load_scene("starterMenueScene");
}

void GameWinLooseManager::Restart_Level() {
    engine().load_scene("Scene 01");
}

void GameWinLooseManager::open_bottle_menu() {
    engine().load_scene(kBottleMenuScene);
}

BR_REGISTER_CLASS(GameWinLooseManager);

}  // namespace br
