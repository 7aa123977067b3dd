// The menu controller's settings panel, sign-in outcome and outbound links.
#include "content/links.hpp"
#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Binds and handles the settings panel, the music switch, the sign-in result and the outbound
// links. Sign-in runs in two steps: sign_in_with_game_services() asks the service, and its answer
// stores the user name and then calls SignInCallback() to update the screen. The links all end in
// openurl(), which ignores an empty address.
void start_game::bind_settings(ClassBindings& b) {
    b.field("signed_in_user", &start_game::signed_in_user);
    b.op("Settings", &start_game::Settings);
    b.op("Scross", &start_game::Scross);
    b.op("Snxt", &start_game::Snxt);
    b.op("Sprv", &start_game::Sprv);
    b.op("MusicOn", &start_game::MusicOn);
    b.op("MusicOff", &start_game::MusicOff);
    b.op("SignIn", &start_game::SignIn);
    b.op("ShowAchievements", &start_game::ShowAchievements);
    b.op("SignInCallback", &start_game::SignInCallback);
    b.op("more", &start_game::more);
    b.op("PP", &start_game::PP);
    b.op("HalvexAd", &start_game::HalvexAd);
    b.op("openurl", &start_game::openurl);
    b.op("CustomAdFunction", &start_game::CustomAdFunction);
    b.op("sign_in_with_game_services", &start_game::sign_in_with_game_services);
}

void start_game::Settings() {
    menu::show(settingsPanel, true);
}

void start_game::Scross() {
    menu::show(settingsPanel, false);
}

// Sprv() is the exact reverse; between them one of the two texts is shown and the other hidden.
void start_game::Snxt() {
    menu::show(hightxt, true);
    menu::show(lowtxt, false);
}

void start_game::Sprv() {
    menu::show(hightxt, false);
    menu::show(lowtxt, true);
}

void start_game::MusicOn() {
    menu::show(MusicOnBtn, false);
    menu::show(MusicOffBtn, true);
    // Static, so the choice outlasts this scene: start() applies it again through
    // apply_music_switch(), which must keep the same button and volume pairing as here.
    CheckSoundOnKeOff = 1;
    engine().set_volume(1.0f);
}

void start_game::MusicOff() {
    menu::show(MusicOnBtn, true);
    menu::show(MusicOffBtn, false);
    CheckSoundOnKeOff = 0;
    engine().set_volume(0.0f);
}

void start_game::SignIn() {}

void start_game::ShowAchievements() {}

// Reads signed_in_user on success, so the name has to be set before the call. A failure changes
// the two texts and returns, leaving the button and pictures as they were.
void start_game::SignInCallback(bool success) {
    if (!success) {
        menu::set_text(signInButtonText, "Sign in");
        menu::set_text(authStatus, "Sign in Error");
        return;
    }
    menu::set_text(signInButtonText, "Sign out");
    menu::set_text(authStatus, signed_in_user);
    menu::show(SignInButton, false);
    PrefStore& prefs = engine().prefs();
    // awake() hides the three pictures, so a stored 1 brings one back after a successful sign-in
    // and not at scene start.
    if (prefs.get_int(keys::Pic1) == 1) menu::show(Pic1, true);
    if (prefs.get_int(keys::Pic2) == 1) menu::show(Pic2, true);
    if (prefs.get_int(keys::Pic3) == 1) menu::show(Pic3, true);
}

void start_game::sign_in_with_game_services() {
    Ref<start_game> self(this);
    // The answer may come later than the press; the menu may be gone by then.
    engine().signin().authenticate([self](bool success, const std::string& user) {
        if (!self) return;
        // Set before the callback, which displays it; a failed attempt clears it so that no
        // earlier name lingers.
        self->signed_in_user = success ? user : std::string();
        self->SignInCallback(success);
    });
}

// Closed by cross(), which also closes the coin panel.
void start_game::more() {
    menu::show(MOREGAMESPANEL, true);
}

void start_game::PP() {
    // If the setting comes back empty, openurl() does nothing.
    openurl(link_setting(engine(), "privacy_policy"));
}

void start_game::HalvexAd() {
    openurl(link_setting(engine(), "other_game"));
}

void start_game::openurl(const std::string& urlss) {
    if (!urlss.empty()) engine().device().open_url(urlss);
}

void start_game::CustomAdFunction(const std::string& AdLink) {
    openurl(AdLink);
}

}  // namespace br
