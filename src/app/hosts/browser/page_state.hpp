// What the page and its browser test can read of the running game, as JSON: a few saved keys, the
// scene, the buttons a tap would press (in CSS pixels), the texts shown and the nearest breakable
// bottle.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace br {
class Host;
class SceneView;
}  // namespace br

namespace br::web {

// `canvas`: the canvas's size in CSS pixels, which the window maps onto the reference frame.
std::string page_state_json(Host& host, const SceneView& view, glm::vec2 canvas);

}  // namespace br::web
