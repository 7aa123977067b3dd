// The menu controller's navigation: panels, camera views, leaving for a level, quitting.
#include "ads/AdsScript.hpp"
#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Binds the navigation operations by name and moves the menu between its panels, mostly by showing
// and hiding the same few objects. Forward steps record their position in panel (1 main, 2 after
// car_selection, 3 after Mode_game or car, 4 after level_selection), and back() switches on that
// number. The camera views leave panel alone. A level is entered through gameplay(), the Wait1
// routine and then _GamePlay().
void start_game::bind_navigation(ClassBindings& b) {
    b.op("Start_games", &start_game::Start_games);
    b.op("car_selection", &start_game::car_selection);
    b.op("Mode_game", &start_game::Mode_game);
    b.op("car", &start_game::car);
    b.op("level_selection", &start_game::level_selection);
    b.op("wildWest", &start_game::wildWest);
    b.op("backfromwildWest", &start_game::backfromwildWest);
    b.op("military", &start_game::military);
    b.op("backfrommilitary", &start_game::backfrommilitary);
    b.op("gameplay", &start_game::gameplay);
    b.op("back", &start_game::back);
    b.op("quit_panel", &start_game::quit_panel);
    b.op("quit_no", &start_game::quit_no);
    b.op("quit_yes", &start_game::quit_yes);
    b.op("_GamePlay", &start_game::_GamePlay);
    b.op("enemy_mode", &start_game::enemy_mode);
}

void start_game::Start_games() {
    menu::show(level_select, false);
    menu::show(Start_game, true);
    panel = 1;
}

void start_game::car_selection() {
    menu::show(Start_game, false);
    menu::show(level_select, false);
    menu::show(loading, true);
    // Returns at once; the routine hides the loading object after its wait, while panel is already
    // set below.
    start_routine("Wait", Wait());
    panel = 2;
}

void start_game::Mode_game() {
    menu::show(level_select, false);
    menu::show(Start_game, false);
    menu::show(loading, true);
    start_routine("Wait", Wait());
    panel = 3;
}

void start_game::car(int num) {
    menu::show(level_select, false);
    menu::show(Start_game, false);
    // Stored as given, with no range check. start() writes 1 under the same key, so a choice lasts
    // until the menu next starts.
    engine().prefs().set_int(keys::car, num);
    menu::show(loading, true);
    start_routine("Wait", Wait());
    panel = 3;
}

void start_game::level_selection() {
    // StartAds may already have asked for this banner, so it is removed before being requested
    // again.
    AdsScript::RemoveTopCenterBanner(engine());
    AdsScript::ShowTopCenterBanner(engine());
    menu::show(Start_game, false);
    menu::show(gun_selection, true);
    start_routine("Wait2", Wait2());
    // Has the next update() redraw the coin label.
    u = 1;
    panel = 4;
}

// Swaps the gun panel for the level list and leaves panel unchanged, so after level_selection() it
// is still 4. backfromwildWest() undoes the swap and the camera flag.
void start_game::wildWest() {
    AdsScript::ShowAdmob(engine());
    menu::show(level_select, true);
    menu::show(gun_selection, false);
    set_camera_flag("toW", true);
}

void start_game::backfromwildWest() {
    set_camera_flag("toW", false);
    menu::show(level_select, false);
    menu::show(gun_selection, true);
}

void start_game::military() {
    set_camera_flag("toM", true);
}

void start_game::backfrommilitary() {
    set_camera_flag("toM", false);
}

void start_game::gameplay() {
    menu::show(level_select, false);
    menu::show(loading, true);
    // The load waits for the routine, so the loading object is shown before _GamePlay() runs.
    start_routine("Wait1", Wait1());
}

void start_game::back() {
    // Steps 3 to 2 and 2 to 1. Case 4 keeps its number, so pressing again repeats the same
    // changes, and panel 1 falls to the default and moves nothing.
    switch (panel) {
        case 2:
            menu::show(level_select, false);
            menu::show(loading, true);
            start_routine("Wait", Wait());
            menu::show(Start_game, true);
            panel = 1;
            break;
        case 3:
            // Leaves the same objects shown and the same panel number as car_selection() does.
            menu::show(Start_game, false);
            menu::show(level_select, false);
            menu::show(loading, true);
            start_routine("Wait", Wait());
            panel = 2;
            break;
        case 4:
            set_camera_flag("toL", false);
            menu::show(Start_game, true);
            menu::show(gun_selection, false);
            start_routine("Wait", Wait());
            break;
        default:
            break;
    }
    u = 1;
}

void start_game::quit_panel() {
    menu::show(quit, true);
}

void start_game::quit_no() {
    menu::show(quit, false);
}

void start_game::quit_yes() {
    engine().quit();
}

void start_game::enemy_mode() {
    // The enemy flow takes the banner away in its own scenes, however they are entered.
    engine().load_scene("enemy_preloader");
}

void start_game::_GamePlay() {
    // Unlike enemy_mode(), this path takes the banner down itself, before asking for the scene.
    AdsScript::RemoveTopCenterBanner(engine());
    engine().load_scene(2);
    AdsScript::ShowAdmob(engine());
}

}  // namespace br
