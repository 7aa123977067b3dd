// The player's look-speed setting: a factor on how far a drag turns the view, kept in its own key.
#pragma once

#include <string>

namespace br {

class PrefStore;

inline constexpr float kLookSpeedMin = 0.5f;
inline constexpr float kLookSpeedMax = 2.0f;
inline constexpr float kLookSpeedStep = 0.25f;

// The saved factor; 1 when the key is unset, and never outside 0.5..2 whatever the store holds.
float look_speed(const PrefStore& prefs);
// Saves the factor `steps` steps away from the saved one (clamped) and returns it.
float step_look_speed(PrefStore& prefs, int steps);
// "0.5x", "1x", "1.25x" ...
std::string look_speed_label(float speed);

}  // namespace br
