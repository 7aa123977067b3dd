// Shown on level 1 while no level has been cleared, hidden for good at the visit's first shot.
#include "level/first_run_hint.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void first_run_hint::bind(ClassBindings& b) {
    b.field("hint", &first_run_hint::hint);
}

void first_run_hint::start() {
    const PrefStore& prefs = engine().prefs();
    wanted_ = prefs.get_int(keys::level_num) == 1 && prefs.get_int(keys::level_complete) == 0;
    if (hint) hint->set_shown(wanted_);
}

void first_run_hint::update() {
    if (!wanted_) return;
    const PrefStore& prefs = engine().prefs();
    // Every shot lowers the saved bullets below the level's total.
    if (prefs.get_int(keys::num_shots) < prefs.get_int(keys::totalShots)) {
        wanted_ = false;
        if (hint) hint->set_shown(false);
    }
}

BR_REGISTER_CLASS(first_run_hint);

}  // namespace br
