// The player's aim-assist switch: whether a drag slows as it pulls the crosshair off a bottle. Kept
// in its own key; on until the player turns it off.
#pragma once

namespace br {

class PrefStore;

// On when the key is unset; any saved value but 0 reads as on.
bool aim_assist(const PrefStore& prefs);
void set_aim_assist(PrefStore& prefs, bool on);

}  // namespace br
