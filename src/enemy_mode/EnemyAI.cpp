// The game's enemy: the melee enemy with its death counted once and the player's death reported.
#include "enemy_mode/EnemyAI.hpp"

#include "enemy_mode/level_tags.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/game_manager.hpp"

namespace br {

// Connects a melee enemy to its level's counter and messages. Both are found by tag in start
// before the base class starts, so they are in place when its hooks run. One hook reports this
// enemy's death to the counter, the other reports the player's death and clears the win flag.
void EnemyAI::bind(ClassBindings& b) {
    MeleeEnemy::bind(b);
    b.field("Audio", &EnemyAI::Audio);
    b.field("Clip", &EnemyAI::Clip);
    b.field("Enme", &EnemyAI::Enme);
    b.field("Screen_Message_controller", &EnemyAI::Screen_Message_controller);
    b.field("DecrementedBefore", &EnemyAI::DecrementedBefore);
}

void EnemyAI::start() {
    Engine& e = engine();
    if (Audio) Audio->clip = Clip;
    Enme = tagged_component<EnemiesControl>(e, current_level_tag(e));
    Screen_Message_controller = tagged_component<OnScreenMsgController>(e, kScreenMessageTag);
    if (!Audio || !Enme || !Screen_Message_controller)
        e.log().write("EnemyAI " + object().name +
                      ": Audio, level counter or message controller missing");
    MeleeEnemy::start();
}

void EnemyAI::on_dead_search_step() {
    // The search can find the same dead enemy again; without this flag, each time would take
    // another enemy off the count.
    if (DecrementedBefore) return;
    if (Audio) Audio->play();
    if (Enme) Enme->DecrementEnemie();
    DecrementedBefore = true;
}

bool EnemyAI::is_target_alive() {
    const Character* victim = target ? target->get<Character>() : nullptr;
    // A missing target or one without a Character counts as not alive, but is not reported as a
    // loss.
    if (!victim) return false;
    if (victim->health > 0.0f) return true;
    if (Screen_Message_controller) Screen_Message_controller->Update_Player_status("You Loose !");
    GameManager::Win_Game_Status = false;
    return false;
}

BR_REGISTER_CLASS(EnemyAI);

}  // namespace br
