// The pieces the enemy level scene "Scene 01" is built from: its arenas and its on-screen UI.
#pragma once

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace br::enemy_scene {

// Level roots stand side by side along x, this far apart; each arena is a square around its root.
inline constexpr float kLevelSpacing = 40.0f;
inline constexpr float kArenaHalfSize = 12.0f;

// Ground, fence and props of one level's arena, under `root`.
void build_arena(Engine& e, GameObject& root, int level);

struct Hud {
    Text* health = nullptr;
    Button* attack = nullptr;
};

// The counter, message, health and attack button, the result panel, and the object tagged
// "ScreenMessageController" that drives them.
Hud build_hud(Engine& e);

}  // namespace br::enemy_scene
