// The enemy level's result panel buttons: back to the flow's menu on a chosen panel, or play again.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class GameWinLooseManager : public Behaviour<GameWinLooseManager> {
    BR_CLASS_NAME(GameWinLooseManager)
public:
    static void bind(ClassBindings& b);

    // 0 opens the flow's main menu panel, 1 its level panel.
    void Set_Panel_Selection_state(int State);
    // "CurrentLevel" is left as it is, so the same level starts again.
    void Restart_Level();
    // Leaves the enemy flow for the bottle game's menu.
    void open_bottle_menu();
};

}  // namespace br
