// The player's vibration setting: whether the phone pulses on shots and breaks, kept in its own
// key.
#pragma once

namespace br {

class PrefStore;

// On unless the player switched it off (the key unset reads as on).
bool vibration_on(const PrefStore& prefs);
void set_vibration(PrefStore& prefs, bool on);

}  // namespace br
