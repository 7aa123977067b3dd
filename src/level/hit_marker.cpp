// The hit mark follows the saved broken-bottle count, which only a counted break raises.
#include "level/hit_marker.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void hit_marker::bind(ClassBindings& b) {
    b.field("marker", &hit_marker::marker);
    b.field("seconds", &hit_marker::seconds);
}

void hit_marker::start() {
    broken_ = engine().prefs().get_int(keys::num_bottles);
    if (marker) marker->set_shown(false);
}

void hit_marker::update() {
    const int broken = engine().prefs().get_int(keys::num_bottles);
    const double now = engine().unscaled_time();
    if (broken > broken_) hide_at_ = now + seconds;
    broken_ = broken;
    if (marker) marker->set_shown(now < hide_at_);
}

BR_REGISTER_CLASS(hit_marker);

}  // namespace br
