// The "Coming soon" note of the level buttons beyond the last level.
#include "menu/coming_soon.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void coming_soon::bind(ClassBindings& b) {
    b.field("message", &coming_soon::message);
    b.field("seconds_shown", &coming_soon::seconds_shown);
    b.field("last_level", &coming_soon::last_level);
    b.op("show", &coming_soon::show);
}

void coming_soon::awake() {
    if (message) message->object().set_shown(false);
}

void coming_soon::show(int level) {
    last_level = level;
    if (!message) return;
    message->text = "Coming soon";
    message->object().set_shown(true);
    start_routine("hide_later", hide_later(++token_));
}

// Only the note of the latest press hides it, so pressing again keeps it up for the full time.
Routine coming_soon::hide_later(int token) {
    co_await seconds(seconds_shown);
    if (token == token_ && message) message->object().set_shown(false);
}

BR_REGISTER_CLASS(coming_soon);

}  // namespace br
