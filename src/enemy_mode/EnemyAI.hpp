// The game's enemy: the melee enemy with its death counted once and the player's death reported.
#pragma once

#include <string>

#include "enemy_mode/EnemiesControl.hpp"
#include "enemy_mode/OnScreenMsgController.hpp"
#include "enemy_mode/character/melee_enemy.hpp"
#include "platform/media/media.hpp"

namespace br {

class EnemyAI : public MeleeEnemy {
    BR_CLASS_NAME(EnemyAI)
public:
    Ref<AudioSource> Audio;  // plays the death sound
    std::string Clip;        // the death sound
    Ref<EnemiesControl> Enme;
    Ref<OnScreenMsgController> Screen_Message_controller;
    bool DecrementedBefore = false;

    std::unique_ptr<Component> clone() const override { return std::make_unique<EnemyAI>(*this); }
    static void bind(ClassBindings& b);
    void start() override;

protected:
    // Counts this enemy's death at the first search that finds it dead.
    void on_dead_search_step() override;
    // A dead target is the player's death: reported, and the level lost.
    bool is_target_alive() override;
};

}  // namespace br
