// The enemy flow's shared state: which menu panel opens, and how the last level ended.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class GameManager : public Behaviour<GameManager> {
    BR_CLASS_NAME(GameManager)
public:
    static inline int In_Level_Panel_Selection = 0;
    static inline bool Win_Game_Status = false;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() {
        In_Level_Panel_Selection = 0;
        Win_Game_Status = false;
    }
    static void bind(ClassBindings& b);
};

}  // namespace br
