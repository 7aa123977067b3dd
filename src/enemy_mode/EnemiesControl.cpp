// Counts the current enemy level's enemies down as they die and declares the win at zero.
#include "enemy_mode/EnemiesControl.hpp"

#include "enemy_mode/level_tags.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/game_manager.hpp"

namespace br {

// Keeps the number of enemies still to be killed. The count starts as the size of the current
// level's enemy list, and each reported death lowers it by one and refreshes the counter line. At
// zero the win goes into GameManager's shared flag, which the message controller reads later to
// choose the result panel.
void EnemiesControl::bind(ClassBindings& b) {
    b.field("NoOfEnemies", &EnemiesControl::NoOfEnemies);
    b.field("Enemies", &EnemiesControl::Enemies);
    b.field("Screen_Message_controller", &EnemiesControl::Screen_Message_controller);
    b.op("DecrementEnemie", &EnemiesControl::DecrementEnemie);
}

void EnemiesControl::start() {
    Engine& e = engine();
    Screen_Message_controller = tagged_component<OnScreenMsgController>(e, kScreenMessageTag);
    if (!Screen_Message_controller)
        e.log().write("EnemiesControl: no OnScreenMsgController tagged ScreenMessageController");
    Enemies = tagged_component<ListOfEnemies>(e, current_level_tag(e));
    if (!Enemies) {
        e.log().write("EnemiesControl: no ListOfEnemies on the tagged level " +
                      current_level_tag(e));
        return;
    }
    NoOfEnemies = static_cast<int>(Enemies->List_of_enemies.size());
    if (Screen_Message_controller) Screen_Message_controller->Update_Enemy_Record(NoOfEnemies);
}

void EnemiesControl::DecrementEnemie() {
    NoOfEnemies -= 1;
    OnScreenMsgController* messages = Screen_Message_controller.get();
    if (messages) messages->Update_Enemy_Record(NoOfEnemies);
    // IsGameOver has to be called first because it also sets the win flag: with the operands
    // swapped, a missing message controller would leave the win unrecorded.
    if (IsGameOver() && messages) messages->Update_Player_status("You Win");
}

bool EnemiesControl::IsGameOver() {
    // With 3 enemies the deaths give 2, 1, 0, and only the third matches.
    if (NoOfEnemies == 0) {
        GameManager::Win_Game_Status = true;
        return true;
    }
    return false;
}

BR_REGISTER_CLASS(EnemiesControl);

}  // namespace br
