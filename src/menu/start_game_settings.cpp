// The menu controller's settings panel, sign-in outcome and outbound links.
#include "content/links.hpp"
#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/prefs/store.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "progress/keys.hpp"

namespace br {

void start_game::describe_settings(Description& d) {
    d.field("signed_in_user", signed_in_user);
    d.op("Settings", [this] { Settings(); });
    d.op("Scross", [this] { Scross(); });
    d.op("Snxt", [this] { Snxt(); });
    d.op("Sprv", [this] { Sprv(); });
    d.op("MusicOn", [this] { MusicOn(); });
    d.op("MusicOff", [this] { MusicOff(); });
    d.op("SignIn", [this] { SignIn(); });
    d.op("ShowAchievements", [this] { ShowAchievements(); });
    d.op_bool("SignInCallback", [this](bool success) { SignInCallback(success); });
    d.op("more", [this] { more(); });
    d.op("PP", [this] { PP(); });
    d.op("HalvexAd", [this] { HalvexAd(); });
    d.op_string("openurl", [this](const std::string& url) { openurl(url); });
    d.op_string("CustomAdFunction", [this](const std::string& link) { CustomAdFunction(link); });
    d.op("sign_in_with_game_services", [this] { sign_in_with_game_services(); });
}

void start_game::Settings() {
    menu::show(settingsPanel, true);
}

void start_game::Scross() {
    menu::show(settingsPanel, false);
}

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
    if (prefs.get_int(keys::Pic1) == 1) menu::show(Pic1, true);
    if (prefs.get_int(keys::Pic2) == 1) menu::show(Pic2, true);
    if (prefs.get_int(keys::Pic3) == 1) menu::show(Pic3, true);
}

void start_game::sign_in_with_game_services() {
    Ref<start_game> self(this);
    // The answer may come later than the press; the menu may be gone by then.
    engine().signin().authenticate([self](bool success, const std::string& user) {
        if (!self) return;
        self->signed_in_user = success ? user : std::string();
        self->SignInCallback(success);
    });
}

void start_game::more() {
    menu::show(MOREGAMESPANEL, true);
}

void start_game::PP() {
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
