// Sample frames: a shooting range with props, bottles, a gun and a HUD, and a level-select menu.
// Used by the renderer's tests and handy for checking looks.
#pragma once

#include "backend/gl/frame.hpp"

namespace br::render {

// The range seen from the stage; `time` (seconds) turns the turntable.
Frame demo_range_frame(float time = 0.0f);
// A menu without 3D: title, coins, gun choice, a 5 x 6 level grid with stars and locks.
Frame demo_menu_frame();

// A mesh placed at `pos`, turned `yaw_deg` about y, uniformly scaled.
MeshInstance place(const std::string& mesh, glm::vec3 pos, float yaw_deg = 0.0f, float scale = 1.0f,
                   glm::vec4 color = glm::vec4(1.0f));
UiItem ui_item(UiKind kind, glm::vec2 center, glm::vec2 size, const std::string& sprite = "",
               const std::string& text = "", float font_px = 48.0f);

}  // namespace br::render
