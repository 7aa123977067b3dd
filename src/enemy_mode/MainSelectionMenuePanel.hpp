// The enemy flow's menu: which of its main and level panels is up.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class MainSelectionMenuePanel : public Behaviour<MainSelectionMenuePanel> {
    BR_CLASS_NAME(MainSelectionMenuePanel)
public:
    ObjectRef LevelPanel;
    ObjectRef MainMenuePanel;

    static void bind(ClassBindings& b);
    void start() override { Activate_prefered_Panels(); }

    void PlayGame();
    void Got_Main_Menue();
    void Options() {}
    void ExitGame() {}
    // Leaves the enemy flow for the bottle game's menu.
    void open_bottle_menu();

private:
    void Activate_prefered_Panels();
};

}  // namespace br
