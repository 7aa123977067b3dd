// Back, screen by screen: the first button of the list that a tap would press now.
#include "app/back_action.hpp"

#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/ui/ui.hpp"

namespace br {

namespace {

// A button is named by an operation it is bound to, or by its object's name where the scene
// wires it in code (the daily-reward window's close buttons).
bool matches(const Button& b, const std::string& what) {
    if (b.object().name == what) return true;
    for (const Binding& binding : b.bindings)
        if (binding.name() == what) return true;
    return false;
}

// The button a tap at its centre presses: live, pressable and not covered by another.
bool reachable(Button& b, const SceneView& view) {
    const RectXform* r = b.object().get<RectXform>();
    if (!r || !b.pressable()) return false;
    float cx = 0, cy = 0;
    r->world_center(cx, cy);
    return view.button_at({cx, cy}) == &b;
}

Button* first_reachable(Engine& engine, const SceneView& view,
                        const std::vector<std::string>& order) {
    for (const std::string& what : order)
        for (GameObject* o : engine.all_objects())
            if (Button* b = o->get<Button>();
                b && o->live() && matches(*b, what) && reachable(*b, view))
                return b;
    return nullptr;
}

}  // namespace

Button* back_button(Engine& engine, const SceneView& view) {
    static const std::vector<std::string> order{
        "start_game.quit_no",      "pause_resume.resume_game",
        "pause_resume.pause_game", "start_game.Scross",
        "start_game.cross",        "buttonCloseWindow",
        "buttonCloseReward",       "start_game.backfromwildWest",
        "start_game.back",         "MainSelectionMenuePanel.Got_Main_Menue",
        "start_game.quit_panel",
    };
    return first_reachable(engine, view, order);
}

Button* quit_no_button(Engine& engine, const SceneView& view) {
    return first_reachable(engine, view, {"start_game.quit_no"});
}

}  // namespace br
