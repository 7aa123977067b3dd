// The enemy level's result panel buttons: back to the flow's menu on a chosen panel, or play again.
#include "enemy_mode/GameWinLooseManager.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "progress/game_manager.hpp"

namespace br {

namespace {

constexpr int kBottleMenuScene = 1;

}  // namespace

void GameWinLooseManager::describe(Description& d) {
    d.op_int("Set_Panel_Selection_state", [this](int state) { Set_Panel_Selection_state(state); });
    d.op("Restart_Level", [this] { Restart_Level(); });
    d.op("open_bottle_menu", [this] { open_bottle_menu(); });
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
