// The menu controller's levels, guns and coins: choosing a level, unlocks, gun browsing and buying,
// the coin video and the coin and daily-reward panels.
#include <fmt/format.h>

#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "menu/unlocking_level.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/device.hpp"
#include "platform/services/signin.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {
constexpr int kLevelUnlockPrice = 200;
constexpr int kPumpGunPrice = 600;
constexpr int kRiflePrice = 1000;
constexpr int kVideoCoins = 150;
}  // namespace

void start_game::bind_shop(ClassBindings& b) {
    b.op("set_level_name", &start_game::set_level_name);
    b.op("set_level_number", &start_game::set_level_number);
    b.op("levelunlockwithcoins", &start_game::levelunlockwithcoins);
    b.op("nxt", &start_game::nxt);
    b.op("previous", &start_game::previous);
    b.op("pumppurchaseBTN", &start_game::pumppurchaseBTN);
    b.op("riflepurchaseBTN", &start_game::riflepurchaseBTN);
    b.op("freecoins", &start_game::freecoins);
    b.op("coins_purchase", &start_game::coins_purchase);
    b.op("cross", &start_game::cross);
    b.op("_Daily_reward", &start_game::_Daily_reward);
}

void start_game::set_level_name(const std::string& name) {
    engine().prefs().set_string(keys::level_name, name);
}

void start_game::set_level_number(int n) {
    PrefStore& prefs = engine().prefs();
    prefs.set_int(keys::level_num, n);
    const std::string event = fmt::format("{} LevelStart", n);
    const int stored = prefs.get_int(keys::level_num);
    const EventValues values{{fmt::format("Level{}", n), stored},
                             {fmt::format("Level : {}", n), stored}};
    engine().analytics().send(event, values);
}

void start_game::levelunlockwithcoins() {
    PrefStore& prefs = engine().prefs();
    const int balance = prefs.get_int(keys::Tcoins);
    if (balance <= kLevelUnlockPrice) {
        // The unlock takes more than its price in hand (see above), so one coin more is needed.
        open_coin_panel(fmt::format("LEVEL {}", cleared_count() + 2), kLevelUnlockPrice,
                        kLevelUnlockPrice + 1);
        return;
    }
    const int c = cleared_count();
    menu::show(menu::entry(levellocks, c), false);
    prefs.set_int(keys::level_complete, add_saturating(c, 1));
    prefs.set_int(keys::Tcoins, sub_saturating(balance, kLevelUnlockPrice));
    u = 1;
    if (unlocking_level::instance) {
        unlocking_level::instance->unlock();
    } else {
        engine().log().error("start_game: no level list in this scene to redraw");
    }
}

void start_game::nxt() {
    if (ws > 2) return;
    ws += 1;
    menu::show(menu::entry(gun, ws), true);
    menu::show(menu::entry(gun, ws - 1), false);
    menu::show(menu::entry(gunspecs, ws), true);
    menu::show(menu::entry(gunspecs, ws - 1), false);
}

void start_game::previous() {
    if (ws < 1) return;
    ws -= 1;
    menu::show(menu::entry(gun, ws), true);
    menu::show(menu::entry(gun, ws + 1), false);
    menu::show(menu::entry(gunspecs, ws), true);
    menu::show(menu::entry(gunspecs, ws + 1), false);
}

void start_game::pumppurchaseBTN() {
    buy_gun(kPumpGunPrice, keys::pchk, "THE PUMP GUN");
}

void start_game::riflepurchaseBTN() {
    buy_gun(kRiflePrice, keys::rchk, "THE RIFLE");
}

void start_game::buy_gun(int price, const char* key, const char* name) {
    PrefStore& prefs = engine().prefs();
    const int balance = prefs.get_int(keys::Tcoins);
    if (balance < price) {
        open_coin_panel(name, price, price);
        return;
    }
    prefs.set_int(key, 1);
    prefs.set_int(keys::Tcoins, sub_saturating(balance, price));
    u = 1;
}

// Three blocks in order, a later one overriding an earlier one.
void start_game::apply_gun_buttons() {
    PrefStore& prefs = engine().prefs();
    const int pchk = prefs.get_int(keys::pchk), rchk = prefs.get_int(keys::rchk);
    auto set = [this](bool pump, bool to_levels, bool rifle) {
        menu::show(pumppurchasebtn, pump);
        menu::show(tolevelsbtn, to_levels);
        menu::show(riflepurchasebtn, rifle);
    };
    if ((ws == 2 && pchk == 1) || RemotePumpGunUnlock == 1)
        set(false, true, false);
    else if (ws == 2 && pchk == 0)
        set(true, false, false);
    if ((ws == 3 && rchk == 1) || RemoteShotGunlUnlock == 1)
        set(false, true, false);
    else if (ws == 3 && rchk == 0)
        set(false, false, true);
    if (ws == 0 || ws == 1) set(false, true, false);
}

void start_game::freecoins() {
    if (!engine().device().network_reachable()) {
        report_no_video("NO  INTERNET  CONNECTION");
        return;
    }
    menu::set_text(no_internet, "");
    VideoAds& video = engine().video_ads();
    if (!video.ready()) {
        report_no_video("! Video is not Available");
        return;
    }
    video.show();
    PrefStore& prefs = engine().prefs();
    prefs.set_int(keys::Tcoins, add_saturating(prefs.get_int(keys::Tcoins), kVideoCoins));
    show_coins();
}

// Hiding and showing the line again restarts whatever it shows, also for a repeated message.
void start_game::report_no_video(const std::string& message) {
    if (no_internet) {
        no_internet->object().set_shown(false);
        no_internet->object().set_shown(true);
    }
    menu::set_text(no_internet, message);
}

void start_game::open_coin_panel(const std::string& what, int price, int needed) {
    const int balance = engine().prefs().get_int(keys::Tcoins);
    menu::set_text(coin_panel_price, fmt::format("{} COSTS {} COINS", what, price));
    menu::set_text(coin_panel_missing,
                   fmt::format("You have {}: {} more needed", balance, needed - balance));
    menu::show(purchasingPanel, true);
}

void start_game::coins_purchase() {
    menu::set_text(coin_panel_price, "");
    menu::set_text(coin_panel_missing, "");
    menu::show(purchasingPanel, true);
    u = 1;
}

void start_game::cross() {
    menu::show(purchasingPanel, false);
    menu::show(MOREGAMESPANEL, false);
}

void start_game::_Daily_reward() {
    if (rewardpanel) {
        if (Canvas* canvas = rewardpanel->get<Canvas>()) canvas->set_enabled(true);
    }
    menu::show(rewardpanel, false);
    menu::show(rewardpanel, true);
    u = 1;
}

}  // namespace br
