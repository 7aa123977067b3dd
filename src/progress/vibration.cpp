// The vibration setting: 1 on, 0 off; a missing key is a player who never touched it.
#include "progress/vibration.hpp"

#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

bool vibration_on(const PrefStore& prefs) {
    return !prefs.has(keys::vibration) || prefs.get_int(keys::vibration) != 0;
}

void set_vibration(PrefStore& prefs, bool on) {
    prefs.set_int(keys::vibration, on ? 1 : 0);
}

}  // namespace br
