// The scene "level_selection" (reached by name only): the gameplay scene's level-list buttons lead
// here, and it hands over to the menu, which then opens on its level list.
#include "level/pause_resume.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_builder.hpp"

namespace br {
namespace {

// Leaves for the menu on the first frame. The level-list button of the pause panel leaves the game
// slowed down to its pause speed, so the normal speed comes back here, before the menu starts.
class level_selection_gate : public Behaviour<level_selection_gate> {
    BR_CLASS_NAME(level_selection_gate)
public:
    void start() override {
        engine().set_time_scale(1.0f);
        pause_resume::CheckNext = 1;  // the menu's hand-over flag: open on the level list
        engine().load_scene(1);
    }
};

void build_level_selection(Engine& e, Scene&) {
    GameObject& canvas = ui::canvas(e, "LoadingCanvas");
    ui::image(e, canvas, "Splash", gameplay::screen_box(540, 960, 1080, 1920), "splash");
    ui::text(e, canvas, "Loading", gameplay::screen_box(540, 1600, 900, 110), "LOADING...", 76,
             ui::kGold);
    canvas.add<level_selection_gate>();
}

}  // namespace

BR_REGISTER_SCENE(level_selection, scene_list::kLevelSelection.index,
                  scene_list::kLevelSelection.name, build_level_selection);

}  // namespace br
