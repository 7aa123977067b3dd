// The profile picture draw ("Pic1", "Pic2" or "Pic3", once per install) and the rating link.
#include "menu/SettingLoginPic.hpp"

#include "content/links.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/services/device.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

// Picks one of three picture flags at random and stores it, unless one is stored already, and
// opens the store page on request.
void SettingLoginPic::bind(ClassBindings& b) {
    b.field("i", &SettingLoginPic::i);
    b.op("rateUsyes", &SettingLoginPic::rateUsyes);
}

void SettingLoginPic::start() {
    PrefStore& prefs = engine().prefs();
    if (prefs.get_int(keys::Pic1) == 1 || prefs.get_int(keys::Pic2) == 1 ||
        prefs.get_int(keys::Pic3) == 1)
        return;
    // Each of 0, 1 and 2 has its own key below. Any other value would store nothing, and the next
    // start would draw again.
    i = engine().device().random_range(0, 3);
    if (i == 0) prefs.set_int(keys::Pic1, 1);
    if (i == 1) prefs.set_int(keys::Pic2, 1);
    if (i == 2) prefs.set_int(keys::Pic3, 1);
}

void SettingLoginPic::rateUsyes() {
    const std::string link = link_setting(engine(), "store_page");
    if (!link.empty()) engine().device().open_url(link);
}

BR_REGISTER_CLASS(SettingLoginPic);

}  // namespace br
