// The player's gun: one shot per press of the fire button.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class Description;

class Gun : public Behaviour<Gun> {
    BR_CLASS_NAME(Gun)
public:
    static inline int num_shot = 0;
    static void describe_statics(Description& d);
};

}  // namespace br
