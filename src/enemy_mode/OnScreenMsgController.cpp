// The enemy level's counter line, its outcome message and, three seconds later, its result panel.
#include "enemy_mode/OnScreenMsgController.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/game_manager.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {

using refs::show;

}  // namespace

void OnScreenMsgController::bind(ClassBindings& b) {
    b.field("EnemiesCount", &OnScreenMsgController::EnemiesCount);
    b.field("ScreenMessage", &OnScreenMsgController::ScreenMessage);
    b.field("After_Game_Panel", &OnScreenMsgController::After_Game_Panel);
    b.field("Win_Game_Panel", &OnScreenMsgController::Win_Game_Panel);
    b.field("Loose_Game_Panel", &OnScreenMsgController::Loose_Game_Panel);
    b.op("Update_Enemy_Record", &OnScreenMsgController::Update_Enemy_Record);
    b.op("Update_Player_status", &OnScreenMsgController::Update_Player_status);
}

// Replaces the whole line on each call, so the caller passes the number still left, not a change.
void OnScreenMsgController::Update_Enemy_Record(int Enemy_Counts) {
    if (!EnemiesCount) {
        engine().log().write("OnScreenMsgController: EnemiesCount is not set up");
        return;
    }
    EnemiesCount->text = "Enemies left : " + std::to_string(Enemy_Counts);
}

void OnScreenMsgController::Update_Player_status(const std::string& Status) {
    if (ScreenMessage)
        ScreenMessage->text = Status;
    else
        engine().log().write("OnScreenMsgController: ScreenMessage is not set up");
    // Started even when the message text is missing, so the result panel still opens.
    start_routine("WaitAndDisplayMessage", WaitAndDisplayMessage());
}

Routine OnScreenMsgController::WaitAndDisplayMessage() {
    co_await seconds(3);
    // The outcome is a shared static, not an argument, so it must be set before the wait runs out.
    Open_selection_Panel(GameManager::Win_Game_Status);
}

// Opens the outer panel, then exactly one of the win and lose panels inside the result. A win is
// also saved here, when the panel opens, not when the last enemy dies.
void OnScreenMsgController::Open_selection_Panel(bool Win_Game) {
    show(After_Game_Panel, true);
    if (Win_Game) {
        const int n = engine().prefs().get_int(keys::CurrentLevel);
        // Winning level 3 stores 1 for level 4, the value LevelUnlocker needs to enable that
        // button. Winning again writes the same value, and a key past the last button is never
        // read by LevelUnlocker's loop.
        engine().prefs().set_int(keys::level_unlocked(n + 1), 1);
        show(Win_Game_Panel, true);
        show(Loose_Game_Panel, false);
    } else {
        show(Loose_Game_Panel, true);
        show(Win_Game_Panel, false);
    }
}

BR_REGISTER_CLASS(OnScreenMsgController);

}  // namespace br
