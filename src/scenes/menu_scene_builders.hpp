// The menu scene's builders: content, the 3D backdrop, the panels, the level grid, the overlays and
// the daily reward window, each wiring its part of the menu controller.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "content/menu_content.hpp"
#include "menu/DailyRewards.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "scenes/ui_builder.hpp"

namespace br {

class start_game;

namespace menu_scene {

// What every builder needs: the engine, the controller and its object, the content.
struct Build {
    Engine& e;
    start_game& game;
    GameObject& controller;  // carries start_game, unlocking_level and coming_soon
    const MenuContent& content;
    Ref<Text> next_reward_text;  // the main panel's countdown to the next daily reward

    // A button bound to handlers of the menu controller, run in the order given.
    Button& button(GameObject& parent, const std::string& name, ui::Box box,
                   const std::string& label, std::initializer_list<const char*> ops,
                   const std::string& sprite = "button", Color color = ui::kWhite);
};

// Glossy look helpers shared by the builders.
inline constexpr Color kCream{1.0f, 0.95f, 0.84f, 1.0f};
inline constexpr Color kShadow{0.16f, 0.08f, 0.03f, 0.9f};
inline constexpr Color kSky{0.28f, 0.62f, 0.92f, 1.0f};
// A big title with a drop shadow behind it.
Text& title(Engine& e, GameObject& parent, const std::string& name, ui::Box box,
            const std::string& value, float size, Color color = ui::kGold);

void build_world(Build& b);
void build_top_bar(Build& b);
void build_main_panel(Build& b, GameObject& canvas);
void build_gun_panel(Build& b, GameObject& canvas);
void build_armory_bar(Build& b, GameObject& canvas);
void build_level_panel(Build& b, GameObject& canvas);
void build_overlays(Build& b);
void build_reward_window(Build& b);

}  // namespace menu_scene
}  // namespace br
