// The menu scene (build index 1, "MainMenu"): the menu controller, its level list, the 3D backdrop,
// the panels and overlays, and the daily reward window.
#include "ads/AdsScript.hpp"
#include "content/catalogue.hpp"
#include "menu/coming_soon.hpp"
#include "menu/start_game.hpp"
#include "menu/ui_sounds.hpp"
#include "menu/unlocking_level.hpp"
#include "platform/engine/registry.hpp"
#include "scenes/menu_scene_builders.hpp"
#include "scenes/scene_list.hpp"

namespace br {

namespace menu_scene {

// The handler names are plain strings paired with start_game's class name, so the compiler does
// not catch a misspelt one. An empty `ops` gives a button with no handler yet, left for the caller
// to bind.
Button& Build::button(GameObject& parent, const std::string& name, ui::Box box,
                      const std::string& label, std::initializer_list<const char*> ops,
                      const std::string& sprite, Color color) {
    Button& button = ui::button(e, parent, name, box, label, sprite, color);
    for (const char* op : ops) button.bind(controller.ref(), start_game::kClassName, op);
    return button;
}

// Places the text twice, with an offset that grows with `size`: at 80 the shadow sits 4 units
// along x and 4.8 along y from the front text. Only the front text is returned, so changing its
// value later leaves the shadow with the old one.
Text& title(Engine& e, GameObject& parent, const std::string& name, ui::Box box,
            const std::string& value, float size, Color color) {
    ui::text(e, parent, name + "Shadow", {box.x + size * 0.05f, box.y + size * 0.06f, box.w, box.h},
             value, size, kShadow);
    return ui::text(e, parent, name, box, value, size, color);
}

}  // namespace menu_scene

namespace {

void build_menu(Engine& engine, Scene&) {
    using namespace menu_scene;
    const MenuContent& content = engine.content().menu;

    // The ad controller: the start-up scene's copy lives on, so this one removes itself.
    engine.create("AdsScript").add<AdsScript>();

    GameObject& controller = engine.create("GameController");
    // All three components go on before the builders run, because build_level_panel fetches
    // unlocking_level and coming_soon from the controller and relies on both being there.
    start_game& game = controller.add<start_game>();
    controller.add<unlocking_level>();
    controller.add<coming_soon>().seconds_shown = content.coming_soon_seconds;
    game.RemoteLevelUnlock = content.RemoteLevelUnlock;
    game.RemotePumpGunUnlock = content.RemotePumpGunUnlock;
    game.RemoteShotGunlUnlock = content.RemoteShotGunlUnlock;

    // `b` holds references and ends with this function, so a callback that runs later must keep
    // its own ref, as the sign-in listener does.
    Build b{engine, game, controller, content, {}};
    build_world(b);
    GameObject& panels = ui::canvas(engine, "PanelsCanvas", 0);
    build_main_panel(b, panels);
    build_gun_panel(b, panels);
    build_level_panel(b, panels);
    build_armory_bar(b, panels);
    build_top_bar(b);
    build_reward_window(b);
    build_overlays(b);
    engine.create("UiSounds").add<ui_sounds>();
}

}  // namespace

BR_REGISTER_SCENE(menu, scene_list::kMenu.index, scene_list::kMenu.name, build_menu);

}  // namespace br
