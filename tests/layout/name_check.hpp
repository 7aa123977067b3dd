// The names a scene passes as strings (meshes, effects, sprites, sound clips, the operations its
// buttons and timers call) checked against the art, the sound catalogue and the class bindings.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace br::layout {

// "PATH: what does not resolve", one a fault; empty when every name resolves. Hidden objects and
// templates are checked too: a name that resolves only once it is shown is found before a player
// meets it.
std::vector<std::string> unresolved_names(Engine& engine);

// The same check over the catalogue's own tables: the gun table's meshes, sprites and clips, the
// reward calendar's and the in-house ads' pictures.
std::vector<std::string> unresolved_catalogue_names(const Catalogue& catalogue);

}  // namespace br::layout
