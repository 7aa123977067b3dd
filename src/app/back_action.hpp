// The game's back (a phone's back gesture, the browser's back button, Escape in the window): what
// the player on each screen expects it to do, as the button of that screen it presses.
#pragma once

#include "app/scene_view.hpp"
#include "platform/engine/engine.hpp"

namespace br {

class Button;

// The button back presses on the screen as it was last drawn, in this order: the quit dialog's
// NO; the pause panel's resume; in play, the pause button; an open menu window's close or a menu
// panel's BACK; on the main panel, QUIT (the dialog). nullptr where back has nothing to do (a
// level's instructions or result panels, a loading screen): it never leaves the level.
Button* back_button(Engine& engine, const SceneView& view);

// The quit dialog's NO while the dialog is up (nullptr otherwise).
Button* quit_no_button(Engine& engine, const SceneView& view);

}  // namespace br
