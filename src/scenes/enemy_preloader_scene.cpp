// The enemy flow's preloader scene: its title card, then the flow's menu after a short wait.
#include "enemy_mode/PreloaderScript.hpp"
#include "enemy_mode/no_top_banner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "scenes/scene_list.hpp"
#include "scenes/ui_builder.hpp"

namespace br {
namespace {

// Builds a still title card on a canvas, then a separate object that carries the preloader and
// banner components. The wait and the change of scene are not set up here; they are left to
// PreloaderScript once it is attached. The script is handed no reference to the card or its texts,
// so either can be restyled freely.
void build_enemy_preloader(Engine& engine, Scene&) {
    GameObject& canvas = ui::canvas(engine, "Canvas");
    GameObject& card =
        ui::panel(engine, canvas, "Title Card", {0, 0, 1080, 1920}, "panel", ui::kDark);
    ui::text(engine, card, "Title", {0, -220, 1000, 200}, "SALOON BRAWL", 120, ui::kGold);
    ui::text(engine, card, "Subtitle", {0, -60, 1000, 100}, "Fist fights, level by level", 56);
    ui::text(engine, card, "Loading", {0, 600, 800, 100}, "Loading...", 60, ui::kOrange);
    GameObject& preloader = engine.create("Preloader");
    preloader.add<PreloaderScript>();
    preloader.add<no_top_banner>();
}

}  // namespace

BR_REGISTER_SCENE(enemy_preloader, scene_list::kEnemyPreloader.index,
                  scene_list::kEnemyPreloader.name, build_enemy_preloader);

}  // namespace br
