// A padlock on a button that shows exactly while the button cannot be pressed.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace br {

class Button;

// Sits on the button's object; whoever locks or opens the button needs to know nothing about it.
class LockBadge : public Behaviour<LockBadge> {
    BR_CLASS_NAME(LockBadge)
public:
    ObjectRef badge;
    // Also on showing: a panel opened by a button press is right in its first drawn frame.
    void on_enable() override { update(); }
    void update() override;
    static void bind(ClassBindings& b);
};

}  // namespace br
