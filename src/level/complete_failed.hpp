// The referee of a level: countdown, win and loss, stars and coins.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class Description;

class complete_failed : public Behaviour<complete_failed> {
    BR_CLASS_NAME(complete_failed)
public:
    static inline float timeleft = 1.0f;
    static inline bool temp = false;
    static inline int uc = 0;
    static inline int coins = 0;
    static void describe_statics(Description& d);
};

}  // namespace br
