// The enemy flow's shared state.
#include "progress/game_manager.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void GameManager::bind(ClassBindings& b) {
    b.static_field("In_Level_Panel_Selection", &In_Level_Panel_Selection);
    b.static_field("Win_Game_Status", &Win_Game_Status);
}

BR_REGISTER_CLASS(GameManager);

}  // namespace br
