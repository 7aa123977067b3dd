// Opens and locks the enemy flow's level buttons by the saved unlock keys.
#include "enemy_mode/LevelUnlocker.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void LevelUnlocker::bind(ClassBindings& b) {
    b.field("List_of_LevelButtons", &LevelUnlocker::List_of_LevelButtons);
}

void LevelUnlocker::start() {
    open_first_level_on_first_run();
    PrefStore& prefs = engine().prefs();
    for (std::size_t k = 0; k < List_of_LevelButtons.size(); ++k) {
        const int unlocked = prefs.get_int(keys::level_unlocked(static_cast<int>(k) + 1));
        Button* button = List_of_LevelButtons[k].get();
        if (!button) continue;
        if (unlocked == 0)
            button->interactable = false;
        else if (unlocked == 1)
            button->interactable = true;
    }
}

// No win ever opens level 1, so a fresh install stores it as open: the key keeps meaning
// "this level is open", and a value already stored there is left alone.
void LevelUnlocker::open_first_level_on_first_run() {
    PrefStore& prefs = engine().prefs();
    if (!prefs.has(keys::level_unlocked(1))) prefs.set_int(keys::level_unlocked(1), 1);
}

BR_REGISTER_CLASS(LevelUnlocker);

}  // namespace br
