// The gameplay scene's buttons: instructions, pause, restart, next level, home.
#include "level/pause_resume.hpp"

#include "ads/AdsScript.hpp"
#include "content/links.hpp"
#include "level/complete_failed.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

// Paused, game time still creeps on (the nearest float to a ten-thousandth).
constexpr float kPausedTimeScale = 0.0001f;

}  // namespace

// The three static fields belong to the class, not to one scene object, so they survive a scene
// load. start resets only `start_timer`; `homechk` and `CheckNext` carry their values into the
// next scene.
void pause_resume::bind(ClassBindings& b) {
    b.static_field("start_timer", &start_timer);
    b.static_field("homechk", &homechk);
    b.static_field("CheckNext", &CheckNext);
    b.field("touch_canvas", &pause_resume::touch_canvas);
    b.field("pause_canvas", &pause_resume::pause_canvas);
    b.field("rateuspanel", &pause_resume::rateuspanel);
    b.field("loading_canvas", &pause_resume::loading_canvas);
    b.field("instruction", &pause_resume::instruction);
    b.field("noInternet", &pause_resume::noInternet);
    b.field("music", &pause_resume::music);
    b.field("level_name", &pause_resume::level_name);
    b.field("level_num", &pause_resume::level_num);
    b.field("touch", &pause_resume::touch);
    b.field("nextbtn", &pause_resume::nextbtn);
    b.op("Instruction_panel", &pause_resume::Instruction_panel);
    b.op("pause_game", &pause_resume::pause_game);
    b.op("resume_game", &pause_resume::resume_game);
    b.op("restart_level", &pause_resume::restart_level);
    b.op("next", &pause_resume::next);
    b.op("load_home", &pause_resume::load_home);
    b.op("load_levels", &pause_resume::load_levels);
    b.op("MusicOn", &pause_resume::MusicOn);
    b.op("MusicOff", &pause_resume::MusicOff);
    b.op("rateUsyes", &pause_resume::rateUsyes);
    b.op("rateUsNo", &pause_resume::rateUsNo);
    b.op("quit", &pause_resume::quit);
}

void pause_resume::start() {
    // Holds back complete_failed's countdown until the instructions are closed. After a restart
    // the flag would otherwise still be true from the previous attempt.
    start_timer = false;
    touch = refs::canvas_of(touch_canvas);
    refs::show(pause_canvas, false);
}

void pause_resume::update() {
    // Level 20 is the last level: there is no level 21 to go on to.
    if (engine().prefs().get_int(keys::level_num) >= 20) refs::show(nextbtn, false);
}

// This is where play begins: it releases the countdown and turns on the touch controls that
// level_loading::start had disabled. in_play depends on both.
void pause_resume::Instruction_panel() {
    engine().set_time_scale(1.0f);
    start_timer = true;
    refs::show(instruction, false);
    refs::set_enabled(touch, true);
}

void pause_resume::pause_game() {
    AdsScript::ShowTopCenterBanner(engine());
    AdsScript::ShowAdOnLevelCompleteOrPause(engine());
    hold_with_panel();
}

// A player back from another app gets the pause panel and its banner, never a full-screen ad
// between them and their level.
void pause_resume::pause_on_return() {
    AdsScript::ShowTopCenterBanner(engine());
    hold_with_panel();
}

// True only while the player can act. `start_timer` rules out the instructions, the enabled touch
// canvas rules out the win and loss panels, which switch it off, and the time scale test rules out
// a pause, when it is 0.0001.
bool pause_resume::in_play() const {
    const bool panel_up = pause_canvas && pause_canvas->live();
    return start_timer && !panel_up && touch && touch->enabled() && engine().time_scale() >= 1.0f;
}

void pause_resume::hold_with_panel() {
    // Asks complete_failed to copy the remaining time onto the panels at its next update.
    complete_failed::uc = 1;
    refs::play(music);
    refs::show(pause_canvas, true);
    refs::set_enabled(touch, false);
    engine().set_time_scale(kPausedTimeScale);
}

// Undoes each step of hold_with_panel and takes down the banner that both ways of pausing put up.
void pause_resume::resume_game() {
    AdsScript::RemoveTopCenterBanner(engine());
    if (music) music->stop();
    refs::set_enabled(touch, true);
    refs::show(pause_canvas, false);
    engine().set_time_scale(1.0f);
}

void pause_resume::restart_level() {
    AdsScript::RemoveTopCenterBanner(engine());
    if (music) music->stop();
    // The time scale belongs to the engine and survives a scene load. Coming from the pause panel
    // it is still 0.0001, and the reloaded level would start almost frozen.
    engine().set_time_scale(1.0f);
    engine().load_scene("main_scene");
}

// Moves both level keys on together, since level_loading takes the stage from the number and the
// table row from the name. From level 4, the number becomes 5 and the name is built from 5. Both
// are saved before the scene change, so the new scene reads them.
void pause_resume::next() {
    PrefStore& prefs = engine().prefs();
    AdsScript::RemoveTopCenterBanner(engine());
    if (music) music->stop();
    engine().set_time_scale(1.0f);
    level_num = add_saturating(prefs.get_int(keys::level_num), 1);
    level_name = keys::level_name_of(level_num);
    prefs.set_string(keys::level_name, level_name);
    prefs.set_int(keys::level_num, level_num);
    CheckNext = 1;
    engine().load_scene(2);
}

// Restores the time scale before the wait in Wait1 begins, so neither the wait nor the home scene
// starts under the pause setting.
void pause_resume::load_home() {
    engine().set_time_scale(1.0f);
    AdsScript::RemoveTopCenterBanner(engine());
    homechk = 1;
    start_routine("Wait1", Wait1());
}

Routine pause_resume::Wait1() {
    refs::show(loading_canvas, true);
    // The loading panel stays up for a fixed three seconds; the scene change is requested only
    // afterwards.
    co_await seconds(3);
    engine().load_scene(1);
}

// Leaves the time scale as it is: from the pause panel the level list opens still paused.
void pause_resume::load_levels() {
    engine().load_scene("level_selection");
}

// Changes the engine's volume, not the `music` source, so the setting reaches beyond this panel's
// own music.
void pause_resume::MusicOn() {
    engine().set_volume(1.0f);
}

void pause_resume::MusicOff() {
    engine().set_volume(0.0f);
}

void pause_resume::rateUsyes() {
    if (!engine().device().network_reachable()) {
        refs::set_text(noInternet, "NO INTERNET CONNECTION");
        // Offline, the panel stays open and nothing is saved, so the player can try again.
        return;
    }
    engine().device().open_url(link_setting(engine(), "store_page"));
    refs::show(rateuspanel, false);
    // complete_failed::level_complete reads this key and stops asking once it is 1.
    engine().prefs().set_int(keys::RateUsChk, 1);
}

// Saves nothing, so the question returns at a later prompt point.
void pause_resume::rateUsNo() {
    refs::show(rateuspanel, false);
}

void pause_resume::quit() {
    engine().log().write("quit");
    engine().quit();
}

BR_REGISTER_CLASS(pause_resume);

}  // namespace br
