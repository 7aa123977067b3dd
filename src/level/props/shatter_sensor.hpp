// Watches the space just above a fragile bottle: anything solid falling in smashes the bottle.
#pragma once

#include "level/props/destructable_bottle.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class shatter_sensor : public Behaviour<shatter_sensor> {
    BR_CLASS_NAME(shatter_sensor)
public:
    Ref<destructable_bottle> bottle;

    static void bind(ClassBindings& b);
    void on_trigger_enter(Collider& other) override;
};

}  // namespace br
