// The enemy flow's shared state.
#include "progress/game_manager.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void GameManager::describe_statics(Description& d) {
    d.field("In_Level_Panel_Selection", In_Level_Panel_Selection);
    d.field("Win_Game_Status", Win_Game_Status);
}

BR_REGISTER_CLASS(GameManager);

}  // namespace br
