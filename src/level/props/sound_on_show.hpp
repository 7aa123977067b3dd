// Plays the sound source of its object while the object is shown (the ticking clock).
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class sound_on_show : public Behaviour<sound_on_show> {
    BR_CLASS_NAME(sound_on_show)
public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace br
