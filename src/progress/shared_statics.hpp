// The run-wide statics that one scene's controller leaves for a controller of another folder: the
// gun chosen in the menu (`start_game.ws`, read by the gameplay scene) and the gameplay scene's
// way back to the menu (`pause_resume.homechk`, `pause_resume.CheckNext`). Their classes bind them
// under those names and reset them; the values live here, below both folders, so that neither
// the menu nor the level includes the other.
#pragma once

namespace br::shared {

inline int ws = 0;
inline int homechk = 0;
inline int CheckNext = 0;

}  // namespace br::shared
