// The menu controller: its description, its start-up, its frame step and its timed sequences.
#include "menu/start_game.hpp"

#include <fmt/format.h>

#include "ads/AdsScript.hpp"
#include "menu/menu_refs.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Publishes the menu's fields by name, sets up the scene and then lets a frame step react to
// changes. awake() hides a few objects and starts the FPS routine, and start() settles the cleared
// count, the selected gun and the opening panel. Later calls work through shared state: u set to 1
// asks update() to redraw the coins, ws picks the gun, and panel tells back() which case to take.
// The cleared count and the coins live in the preference store and are read from there when
// needed, with clearedLevels as a copy taken in start().
void start_game::bind(ClassBindings& b) {
    b.static_field("ws", &ws);
    b.static_field("CheckStageUnlockedFromRemote", &CheckStageUnlockedFromRemote);
    b.static_field("CheckSoundOnKeOff", &CheckSoundOnKeOff);
    b.field("FPSText", &start_game::FPSText);
    b.field("Start_game", &start_game::Start_game);
    b.field("gun_selection", &start_game::gun_selection);
    b.field("level_select", &start_game::level_select);
    b.field("rewardpanel", &start_game::rewardpanel);
    b.field("loading", &start_game::loading);
    b.field("quit", &start_game::quit);
    b.field("panel", &start_game::panel);
    b.field("gun", &start_game::gun);
    b.field("gunspecs", &start_game::gunspecs);
    b.field("cam", &start_game::cam);
    b.field("totalCoins", &start_game::totalCoins);
    b.field("tolevelsbtn", &start_game::tolevelsbtn);
    b.field("pumppurchasebtn", &start_game::pumppurchasebtn);
    b.field("riflepurchasebtn", &start_game::riflepurchasebtn);
    b.field("buy_buttons", &start_game::buy_buttons);
    b.field("purchasingPanel", &start_game::purchasingPanel);
    b.field("no_internet", &start_game::no_internet);
    b.field("levellocks", &start_game::levellocks);
    b.field("levelpurchasebtns", &start_game::levelpurchasebtns);
    b.field("levelscleared", &start_game::levelscleared);
    b.field("clearedLevels", &start_game::clearedLevels);
    b.field("SLpanel", &start_game::SLpanel);
    b.field("hightxt", &start_game::hightxt);
    b.field("lowtxt", &start_game::lowtxt);
    b.field("settingsPanel", &start_game::settingsPanel);
    b.field("u", &start_game::u);
    b.field("signInButtonText", &start_game::signInButtonText);
    b.field("authStatus", &start_game::authStatus);
    b.field("SignInButton", &start_game::SignInButton);
    b.field("MOREGAMESPANEL", &start_game::MOREGAMESPANEL);
    b.field("MusicOnBtn", &start_game::MusicOnBtn);
    b.field("MusicOffBtn", &start_game::MusicOffBtn);
    b.field("RemoteLevelUnlock", &start_game::RemoteLevelUnlock);
    b.field("RemotePumpGunUnlock", &start_game::RemotePumpGunUnlock);
    b.field("RemoteShotGunlUnlock", &start_game::RemoteShotGunlUnlock);
    b.field("Pic1", &start_game::Pic1);
    b.field("Pic2", &start_game::Pic2);
    b.field("Pic3", &start_game::Pic3);
    b.field("coin_panel_price", &start_game::coin_panel_price);
    b.field("coin_panel_missing", &start_game::coin_panel_missing);
    bind_navigation(b);
    bind_shop(b);
    bind_settings(b);
}

void start_game::awake() {
    menu::show(Pic1, false);
    menu::show(Pic2, false);
    menu::show(Pic3, false);
    start_routine("ShowFPS", ShowFPS());
    menu::show(SLpanel, false);
}

void start_game::start() {
    PrefStore& prefs = engine().prefs();
    start_routine("StartAds", StartAds());
    // The setting names the level to open, which is two past the cleared count. With 3 cleared and
    // a setting of 5, the count becomes 4; the setting then no longer matches (4 + 2 is 6), so the
    // step does not repeat.
    if (RemoteLevelUnlock == add_saturating(cleared_count(), 2))
        prefs.set_int(keys::level_complete, add_saturating(cleared_count(), 1));
    apply_music_switch();
    u = 0;
    // Read after the step above, so the labels include a level it has just opened.
    clearedLevels = cleared_count();
    for (long k = 0; k < 3; ++k)
        menu::set_text(menu::entry(levelscleared, k), std::to_string(clearedLevels));
    // ws refers to shared::ws and outlives the scene. The gun picked earlier is kept when homechk
    // is 1; otherwise the menu opens on gun 0.
    if (shared::homechk != 1) ws = 0;
    // All four are hidden before the selected one is shown, because nxt() and previous() touch
    // just two neighbours and rely on a single gun being visible.
    for (long k = 0; k < 4; ++k) {
        menu::show(menu::entry(gun, k), false);
        menu::show(menu::entry(gunspecs, k), false);
    }
    menu::show(menu::entry(gun, ws), true);
    menu::show(menu::entry(gunspecs, ws), true);
    prefs.set_string(keys::mode, "free");
    prefs.set_int(keys::car, 1);
    menu::show(loading, false);
    menu::show(quit, false);
    panel = 1;
    show_coins();
    // A one-time request to open on the level list. It comes after the default panel = 1 so that
    // it can override it, and the flag is cleared so the next start opens normally.
    if (shared::CheckNext == 1) {
        menu::show(Start_game, true);
        menu::show(gun_selection, false);
        menu::show(level_select, false);
        menu::show(Start_game, false);
        menu::show(level_select, true);
        shared::CheckNext = 0;
        // The level list was reached without the gun panel's way in, so `back` from the gun
        // panel must act as it does after `level_selection`, or it leads nowhere.
        panel = 4;
    }
}

// Brings this scene's buttons and the volume in line with the static switch, which outlives the
// scene. A value other than 0 or 1 leaves them as they are.
void start_game::apply_music_switch() {
    if (CheckSoundOnKeOff == 1) {
        engine().set_volume(1.0f);
        menu::show(MusicOnBtn, false);
        menu::show(MusicOffBtn, true);
    } else if (CheckSoundOnKeOff == 0) {
        engine().set_volume(0.0f);
        menu::show(MusicOnBtn, true);
        menu::show(MusicOffBtn, false);
    }
}

void start_game::update() {
    // Catches a match that arises after start(). With a setting of 6 and 3 cleared nothing
    // happens, but once a coin unlock makes it 4, this raises it to 5.
    if (RemoteLevelUnlock == add_saturating(cleared_count(), 2)) unlock_level_from_remote();
    if (u == 1) {
        show_coins();
        u = 0;
    }
    // The cleared count is also the index of the next level's buy button, so 0 cleared shows entry
    // 0. From 20 on there is none to show.
    if (cleared_count() < 20) menu::show(menu::entry(levelpurchasebtns, cleared_count()), true);
    // Runs each frame, so nxt(), previous() and buy_gun() need not touch the buy buttons
    // themselves.
    apply_gun_buttons();
}

void start_game::unlock_level_from_remote() {
    // Read once before the store changes: the lock to hide sits at the old count, while the store
    // and the log take the count plus one.
    const int c = cleared_count();
    menu::show(menu::entry(levellocks, c), false);
    engine().prefs().set_int(keys::level_complete, add_saturating(c, 1));
    CheckStageUnlockedFromRemote = 1;
    engine().log().write(fmt::format("<color=lime>{} <----- </color>", add_saturating(c, 1)));
}

int start_game::cleared_count() const {
    return engine().prefs().get_int(keys::level_complete);
}

void start_game::show_coins() {
    menu::set_text(menu::entry(totalCoins, 0),
                   std::to_string(engine().prefs().get_int(keys::Tcoins)));
}

void start_game::set_camera_flag(const std::string& flag, bool value) {
    // The camera reference may be empty or have no Animator; the flag is then dropped without a
    // message.
    Animator* animator = cam ? cam->get<Animator>() : nullptr;
    if (animator) animator->set_bool(flag, value);
}

Routine start_game::StartAds() {
    // Puts the banner request after a short wait instead of inside start() itself.
    co_await seconds(0.01);
    AdsScript::ShowTopCenterBanner(engine());
}

Routine start_game::ShowFPS() {
    for (;;) {
        // One frame's time, sampled about once a second, not an average: 0.02 gives "FPS : 50.0".
        const float dt = engine().delta_time();
        // The first frame of a scene may not have a frame time yet.
        menu::set_text(FPSText, fmt::format("FPS : {:.1f}", dt > 0.0f ? 1.0f / dt : 0.0f));
        // The loop has no exit, so this wait is what hands control back to the engine.
        co_await seconds(1);
    }
}

// Callers show the loading object, start this and carry on with their own panel changes; the
// object is hidden once the wait is over.
Routine start_game::Wait() {
    co_await seconds(0);
    menu::show(loading, false);
}

// Second half of gameplay(): the wait separates showing the loading object from the scene load.
Routine start_game::Wait1() {
    co_await seconds(0);
    _GamePlay();
}

Routine start_game::Wait2() {
    co_await seconds(0);
}

BR_REGISTER_CLASS(start_game);

}  // namespace br
