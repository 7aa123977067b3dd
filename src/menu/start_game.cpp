// The menu controller: panels, coins, the chosen gun and the start of a level.
#include "menu/start_game.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void start_game::describe_statics(Description& d) {
    d.field("ws", ws);
    d.field("CheckStageUnlockedFromRemote", CheckStageUnlockedFromRemote);
    d.field("CheckSoundOnKeOff", CheckSoundOnKeOff);
}

BR_REGISTER_CLASS(start_game);

}  // namespace br
