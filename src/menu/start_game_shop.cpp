// The menu controller's levels, guns and coins: choosing a level, unlocks, gun browsing and buying,
// the coin video and the coin and daily-reward panels.
#include <fmt/format.h>

#include "content/catalogue.hpp"
#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "menu/unlocking_level.hpp"
#include "platform/engine/bindings.hpp"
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
// Stores the chosen level, sells levels and guns for coins, and decides which buy button is
// visible. Purchases follow one path: read the balance, open the coin panel if it falls short,
// otherwise write the unlock and the reduced balance and set u so that update() redraws the coins.
// Guns are described by the content's gun table, and ws is the index into it that browsing moves.
// The buttons are worked out afresh by apply_gun_buttons(), called from update(), instead of being
// changed by the purchase itself.
constexpr int kLevelUnlockPrice = 200;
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
    b.op("buy_gun", &start_game::buy_gun);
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
    // For level 5 the event is "5 LevelStart", with "Level5" and "Level : 5" both carrying the
    // number read back from the store.
    const std::string event = fmt::format("{} LevelStart", n);
    const int stored = prefs.get_int(keys::level_num);
    const EventValues values{{fmt::format("Level{}", n), stored},
                             {fmt::format("Level : {}", n), stored}};
    engine().analytics().send(event, values);
}

void start_game::levelunlockwithcoins() {
    PrefStore& prefs = engine().prefs();
    const int balance = prefs.get_int(keys::Tcoins);
    // A balance of exactly 200 is refused and the panel reports 1 more needed; 201 buys the level
    // and leaves 1.
    if (balance <= kLevelUnlockPrice) {
        // The unlock takes more than its price in hand (see above), so one coin more is needed.
        open_coin_panel(fmt::format("LEVEL {}", cleared_count() + 2), kLevelUnlockPrice,
                        kLevelUnlockPrice + 1);
        return;
    }
    // With 3 levels cleared, the lock at index 3 belongs to level 5, the number the panel text
    // gives as count plus 2, and the stored count becomes 4.
    const int c = cleared_count();
    menu::show(menu::entry(levellocks, c), false);
    prefs.set_int(keys::level_complete, add_saturating(c, 1));
    prefs.set_int(keys::Tcoins, sub_saturating(balance, kLevelUnlockPrice));
    u = 1;
    // Called last, once the new count and balance are in the store. A scene without the list still
    // keeps the purchase and just logs the error.
    if (unlocking_level::instance) {
        unlocking_level::instance->unlock();
    } else {
        engine().log().error("start_game: no level list in this scene to redraw");
    }
}

void start_game::nxt() {
    // The size is cast to int before the subtraction, so an empty table gives -1 and returns here
    // instead of wrapping round. With four guns, browsing stops at index 3.
    if (ws >= static_cast<int>(engine().content().menu.guns.size()) - 1) return;
    ws += 1;
    // Hides just the neighbour it came from, which is enough as long as one gun is visible at a
    // time.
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

// The start-up check keeps the pump gun at index 2 and the rifle at 3.
void start_game::pumppurchaseBTN() {
    buy_gun(2);
}

void start_game::riflepurchaseBTN() {
    buy_gun(3);
}

void start_game::buy_gun(int index) {
    const GunCard* row = gun_row(index);
    if (!row || row->price == 0) return;  // nothing to sell
    PrefStore& prefs = engine().prefs();
    const int balance = prefs.get_int(keys::Tcoins);
    // A balance equal to the price is enough here, unlike the level unlock: 500 coins buy a gun
    // priced 500 and leave 0.
    if (balance < row->price) {
        open_coin_panel("THE " + row->title, row->price, row->price);
        return;
    }
    prefs.set_int(row->owned_key, 1);
    prefs.set_int(keys::Tcoins, sub_saturating(balance, row->price));
    // Redraws the coins on the next update(), the same frame step that swaps the buy button for
    // the levels button.
    u = 1;
}

// The pointer leads into the content's own table, so use it at once and do not keep it across a
// change to that table.
const GunCard* start_game::gun_row(int index) const {
    const std::vector<GunCard>& guns = engine().content().menu.guns;
    if (index < 0 || index >= static_cast<int>(guns.size())) return nullptr;
    return &guns[static_cast<std::size_t>(index)];
}

int start_game::remote_unlock(const GunCard& row) {
    if (row.remote_unlock.empty()) return 0;
    // The row names the field by the string given in bind(), such as "RemotePumpGunUnlock".
    // Changing that string without the table makes the lookup fail and the gun count as not
    // unlocked.
    const FieldRef setting = class_bindings().find_field(this, row.remote_unlock);
    if (!setting) return 0;
    // Kept in a local because get_if returns a pointer into it; a field that is not an int gives
    // null and so 0.
    const Value value = setting.get();
    const int* number = std::get_if<int>(&value);
    return number ? *number : 0;
}

// One block a gun for sale, in the table's order, a later one overriding an earlier one; then the
// free guns.
void start_game::apply_gun_buttons() {
    const std::vector<GunCard>& guns = engine().content().menu.guns;
    // Shows the buy button at one index and hides the rest, so one call settles the whole row.
    auto set = [this](std::size_t buy_shown, bool to_levels) {
        for (std::size_t i = 0; i < buy_buttons.size(); ++i)
            menu::show(buy_buttons[i], i == buy_shown);
        menu::show(tolevelsbtn, to_levels);
    };
    // One past the last gun index, so it matches no gun's button and hides them all.
    const std::size_t none = guns.size();
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (guns[i].price == 0) continue;
        const bool selected = ws == static_cast<int>(i);
        const int owned = engine().prefs().get_int(guns[i].owned_key);
        // The remote setting counts even for a gun that is not selected. With ws at 3 and gun 2
        // unlocked remotely, gun 2 shows the levels button, then gun 3, if not owned, replaces it
        // with its own buy button.
        if ((selected && owned == 1) || remote_unlock(guns[i]) == 1)
            set(none, true);
        else if (selected && owned == 0)
            set(i, false);
    }
    // Comes after the loop so that a selected free gun overrides whatever the guns for sale have
    // set.
    if (const GunCard* row = gun_row(ws); row && row->price == 0) set(none, true);
}

void start_game::freecoins() {
    if (!engine().device().network_reachable()) {
        report_no_video("NO  INTERNET  CONNECTION");
        return;
    }
    // Clears a message left by an earlier failed try.
    menu::set_text(no_internet, "");
    VideoAds& video = engine().video_ads();
    if (!video.ready()) {
        report_no_video("! Video is not Available");
        return;
    }
    video.show();
    PrefStore& prefs = engine().prefs();
    // The balance is read after show(), not before, so a change made during that call is kept. A
    // balance of 50 becomes 200.
    prefs.set_int(keys::Tcoins, add_saturating(prefs.get_int(keys::Tcoins), kVideoCoins));
    show_coins();
}

// Hiding and showing the line again restarts whatever it shows, also for a repeated message.
void start_game::report_no_video(const std::string& message) {
    // The reference is used directly here, so it needs its own test.
    if (no_internet) {
        no_internet->object().set_shown(false);
        no_internet->object().set_shown(true);
    }
    menu::set_text(no_internet, message);
}

// Price and needed differ for levels: with 150 coins the text says 200 COINS but 51 more needed.
// Callers come here when the balance is below needed, so the difference is above zero.
void start_game::open_coin_panel(const std::string& what, int price, int needed) {
    const int balance = engine().prefs().get_int(keys::Tcoins);
    menu::set_text(coin_panel_price, fmt::format("{} COSTS {} COINS", what, price));
    menu::set_text(coin_panel_missing,
                   fmt::format("You have {}: {} more needed", balance, needed - balance));
    menu::show(purchasingPanel, true);
}

void start_game::coins_purchase() {
    // open_coin_panel() uses the same panel, so its two lines are emptied first.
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
    // Hiding first makes the show below a real change even if the panel is already open.
    menu::show(rewardpanel, false);
    menu::show(rewardpanel, true);
    u = 1;
}

}  // namespace br
