// Start-up: three seconds of splash, one more, then the menu or (first start only) the privacy
// panel.
#include "menu/Loading.hpp"

#include "content/links.hpp"
#include "menu/menu_refs.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/device.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Runs the start-up scene as one timed routine that ends either in the game's scene or at the
// privacy panel, depending on a stored flag. From the panel, the bound LoadGame and PP operations
// carry on.
void Loading::bind(ClassBindings& b) {
    b.field("SplashPanel", &Loading::SplashPanel);
    b.field("PrivacyPanel", &Loading::PrivacyPanel);
    b.op("LoadGame", &Loading::LoadGame);
    b.op("PP", &Loading::PP);
}

void Loading::start() {
    menu::show(SplashPanel, true);
    menu::show(PrivacyPanel, false);
    start_routine("ShowPrivacyPanel", ShowPrivacyPanel());
}

Routine Loading::ShowPrivacyPanel() {
    co_await seconds(3);
    menu::show(SplashPanel, false);
    co_await seconds(1);
    if (engine().prefs().get_int(keys::Privacy) == 1) {
        LoadGame();
    } else {
        menu::show(PrivacyPanel, true);
        // Stored as soon as the panel is shown, not when it is answered, so the next start goes
        // straight to LoadGame.
        engine().prefs().set_int(keys::Privacy, 1);
    }
}

void Loading::LoadGame() {
    menu::show(PrivacyPanel, false);
    engine().load_scene(1);
}

void Loading::PP() {
    const std::string link = link_setting(engine(), "privacy_policy");
    // With no link configured the press does nothing.
    if (!link.empty()) engine().device().open_url(link);
}

BR_REGISTER_CLASS(Loading);

}  // namespace br
