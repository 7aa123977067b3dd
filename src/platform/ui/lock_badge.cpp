// The padlock follows its button's pressable switch.
#include "platform/ui/lock_badge.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/ui.hpp"

namespace br {

// Compares the badge's shown state with the opposite of the button's interactable flag and
// switches it only on a difference. Without a badge, or a Button on the same object, nothing
// changes.
void LockBadge::update() {
    const Button* button = object().get<Button>();
    if (!badge || !button) return;
    const bool locked = !button->interactable;
    if (badge->shown() != locked) badge->set_shown(locked);
}

void LockBadge::bind(ClassBindings& b) {
    b.field("badge", &LockBadge::badge);
}

BR_REGISTER_CLASS(LockBadge);

}  // namespace br
