// The gameplay scene's buttons: instructions, pause, restart, next level, home.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class Description;

class pause_resume : public Behaviour<pause_resume> {
    BR_CLASS_NAME(pause_resume)
public:
    static inline bool start_timer = false;
    static inline int homechk = 0;
    static inline int CheckNext = 0;
    static void describe_statics(Description& d);
};

}  // namespace br
