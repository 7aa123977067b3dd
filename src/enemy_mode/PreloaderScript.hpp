// The enemy flow's preloader: a short wait, then the flow's menu.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

class PreloaderScript : public Behaviour<PreloaderScript> {
    BR_CLASS_NAME(PreloaderScript)
public:
    void start() override;

private:
    Routine WaitAndGotoMainMenue();
};

}  // namespace br
