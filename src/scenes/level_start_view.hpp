// Where a level's view starts: the stage file gives the heading, the first bottle of the file the
// tilt, so that the crosshair starts on it whatever its height and distance.
#pragma once

#include "content/levels.hpp"

namespace br {

// Degrees the view starts tilted down from the stage's eye to the middle of the level's first
// standing or turntable bottle; at the top of the throws on a launcher level; `fallback` otherwise.
float start_pitch(const LevelLayout& layout, const GameplayTuning& tuning, float fallback);

}  // namespace br
