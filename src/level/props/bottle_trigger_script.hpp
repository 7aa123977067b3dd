// A catch zone under the launcher's flight path: whatever enters it takes the bottle thrown last
// out of play.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class bottle_trigger_script : public Behaviour<bottle_trigger_script> {
    BR_CLASS_NAME(bottle_trigger_script)
public:
    std::vector<ObjectRef> bottles;  // the launcher's bottles, in its order

    static void bind(ClassBindings& b);
    void on_trigger_enter(Collider& other) override;
};

}  // namespace br
