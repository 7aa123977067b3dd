// Takes the top banner away when its scene is loaded: the enemy flow's screens have no ad slot.
#pragma once

#include "platform/engine/component.hpp"

namespace br {

// The menu leaves its banner up when it hands over, and the enemy flow can also be entered by name
// (a script's load, --scene), so each of the flow's scenes clears the banner itself.
class no_top_banner : public Behaviour<no_top_banner> {
    BR_CLASS_NAME(no_top_banner)
public:
    void awake() override;
};

}  // namespace br
