// The player's on/off switches in the settings panel, each kept in a key of its own as 1 or 0. A
// key never written is a player who never touched the switch: it reads as on.
#pragma once

namespace br {

class PrefStore;

// Aim assist: whether a drag slows as it pulls the crosshair off a bottle.
bool aim_assist(const PrefStore& prefs);
void set_aim_assist(PrefStore& prefs, bool on);

// Vibration: whether the phone pulses on shots and breaks.
bool vibration_on(const PrefStore& prefs);
void set_vibration(PrefStore& prefs, bool on);

}  // namespace br
