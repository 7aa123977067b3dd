// The pieces the gameplay scene is built from, shared by its builder files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "content/levels.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/ui_builder.hpp"

namespace br {

class level_loading;
class complete_failed;
class pause_resume;
class test_reward;
class Gun;
class Camera;

namespace gameplay {

// The scene's controllers, created first so that buttons can be bound to them.
struct Controllers {
    level_loading* loading = nullptr;
    complete_failed* referee = nullptr;
    pause_resume* buttons = nullptr;
    test_reward* reward = nullptr;
};

// The player: the rig on the stage, its camera and the four gun models (index = gun index).
struct Rig {
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    Camera* camera_component = nullptr;
    std::vector<GameObject*> guns;  // by gun index
    Gun* gun = nullptr;             // on the model of the gun chosen in the menu
};

// The in-play screen.
struct Hud {
    GameObject* info_panel = nullptr;    // top bar with the counters
    GameObject* touch_canvas = nullptr;  // fire button, pause button, crosshair
    GameObject* fire_button = nullptr;
    Text* broken = nullptr;         // bottles broken so far
    Text* total_bottles = nullptr;  // "/ N"
    Text* shots = nullptr;          // bullets left
    Text* total_shots = nullptr;    // bullets of the level
    Text* countdown = nullptr;
    Text* fps = nullptr;
    Text* timeout = nullptr;
    GameObject* clock = nullptr;              // the ticking clock
    std::array<GameObject*, 4> live_stars{};  // one, two, three stars, none
    GameObject* instruction = nullptr;
    Text* mission = nullptr;
    Text* bottles_on_instructions = nullptr;
    Text* shots_on_instructions = nullptr;
};

// The panels over the game: pause, results, offers, rate-us, loading.
struct Panels {
    GameObject* pause = nullptr;
    GameObject* complete = nullptr;
    GameObject* failed = nullptr;
    GameObject* shots_offer = nullptr;
    GameObject* timer_offer = nullptr;
    GameObject* rate_us = nullptr;
    GameObject* loading = nullptr;
    GameObject* next_button = nullptr;
    Text* no_internet = nullptr;
    Text* failed_reason = nullptr;
    std::array<Text*, 3> time_texts{};  // pause, complete, failed
    std::array<Text*, 3> bottles_texts{};
    std::array<Text*, 3> bullets_texts{};
    std::array<GameObject*, 3> complete_stars{};
    AudioSource* pause_music = nullptr;
    AudioSource* end_sound = nullptr;
};

// A point given from the screen's top-left, as a box centred on a canvas root's centre.
inline ui::Box screen_box(float x, float y, float w, float h) {
    return {x - kRefWidth / 2, y - kRefHeight / 2, w, h};
}

Rig build_rig(Engine& e, const GameplayTuning& tuning);
// The gun chosen in the menu, kept inside the gun table.
std::size_t chosen_gun(std::size_t gun_count);
// Impact, glass burst, the five broken bottles and the broken crate, wired into the gun.
void build_templates(Engine& e, Gun& gun, const GameplayTuning& tuning);
Hud build_hud(Engine& e, const Controllers& c, const Rig& rig);
Panels build_panels(Engine& e, const Controllers& c);
// The scene's in-house ad panel on a result or pause panel.
void add_promo_panel(Engine& e, GameObject& panel, float y);

}  // namespace gameplay
}  // namespace br
