// The ad gate scene "ad_gate" (reached by name only): it stays until the player presses continue,
// which goes on to the gameplay scene.
#include "ads/StopAds.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_builder.hpp"

namespace br {
namespace {

void build_ad_gate(Engine& e, Scene&) {
    GameObject& canvas = ui::canvas(e, "TouchCanvas");
    ui::image(e, canvas, "Backdrop", gameplay::screen_box(540, 960, 1080, 1920), "",
              {0.12f, 0.08f, 0.05f, 1.0f});
    ui::text(e, canvas, "Title", gameplay::screen_box(540, 330, 1000, 120),
             "A WORD FROM OUR SPONSOR", 60, ui::kGold);
    ui::image(e, canvas, "AdPicture", gameplay::screen_box(540, 900, 900, 900), "ad");
    StopAds& gate = canvas.add<StopAds>();
    gate.TouchCanvas = canvas.get<Canvas>();
    Button& go = ui::button(e, canvas, "ContinueButton", gameplay::screen_box(540, 1600, 620, 170),
                            "CONTINUE", "button", ui::kGreen);
    go.bind(canvas.ref(), "StopAds", "GoToGame");
}

}  // namespace

BR_REGISTER_SCENE(ad_gate, scene_list::kAdGate.index, scene_list::kAdGate.name, build_ad_gate);

}  // namespace br
