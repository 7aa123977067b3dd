// Counts the current enemy level's enemies down as they die and declares the win at zero.
#pragma once

#include "enemy_mode/ListOfEnemies.hpp"
#include "enemy_mode/OnScreenMsgController.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class EnemiesControl : public Behaviour<EnemiesControl> {
    BR_CLASS_NAME(EnemiesControl)
public:
    int NoOfEnemies = 0;
    Ref<ListOfEnemies> Enemies;
    Ref<OnScreenMsgController> Screen_Message_controller;

    static void bind(ClassBindings& b);
    void start() override;

    // One enemy death, reported by the enemy itself.
    void DecrementEnemie();

private:
    bool IsGameOver();
};

}  // namespace br
