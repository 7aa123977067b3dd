// The fail zone: a wooden letter "J", "C" or "L" or the figure "3d-model" falling into it loses
// the level.
#pragma once

#include "level/complete_failed.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class trigger_for_level_5 : public Behaviour<trigger_for_level_5> {
    BR_CLASS_NAME(trigger_for_level_5)
public:
    Ref<complete_failed> failed;

    static void bind(ClassBindings& b);
    void on_trigger_enter(Collider& other) override;
};

}  // namespace br
