// The enemy level's counter line, its outcome message and, three seconds later, its result panel.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/ui.hpp"

namespace br {

class OnScreenMsgController : public Behaviour<OnScreenMsgController> {
    BR_CLASS_NAME(OnScreenMsgController)
public:
    Ref<Text> EnemiesCount;
    Ref<Text> ScreenMessage;
    ObjectRef After_Game_Panel;
    ObjectRef Win_Game_Panel;
    ObjectRef Loose_Game_Panel;

    static void bind(ClassBindings& b);

    void Update_Enemy_Record(int Enemy_Counts);
    // Shows the outcome and opens the result panel three seconds later, by the outcome at that
    // time.
    void Update_Player_status(const std::string& Status);

private:
    Routine WaitAndDisplayMessage();
    void Open_selection_Panel(bool Win_Game);
};

}  // namespace br
