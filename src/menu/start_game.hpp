// The menu controller: panels, coins, the chosen gun and the start of a level.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class Description;

class start_game : public Behaviour<start_game> {
    BR_CLASS_NAME(start_game)
public:
    static inline int ws = 0;
    static inline int CheckStageUnlockedFromRemote = 0;
    static inline int CheckSoundOnKeOff = 1;
    static void describe_statics(Description& d);
};

}  // namespace br
