// The level list: every level locked and starless first, then opened up to the cleared count.
#include "menu/unlocking_level.hpp"

#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/prefs/store.hpp"
#include "progress/keys.hpp"

namespace br {

namespace {
constexpr long kStarEntries = 30;
constexpr long kLockEntries = 29;
}  // namespace

void unlocking_level::describe_statics(Description& d) {
    d.field("instance", instance);
}

void unlocking_level::describe(Description& d) {
    d.field("lock_btn", lock_btn);
    d.field("btn", btn);
    d.field("no_star", no_star);
    d.field("one_star", one_star);
    d.field("two_star", two_star);
    d.field("three_star", three_star);
    d.field("green", green);
    d.field("red", red);
    d.field("blue", blue);
    d.op("unlock", [this] { unlock(); });
}

void unlocking_level::awake() {
    instance = Ref<unlocking_level>(this);
}

void unlocking_level::start() {
    for (long k = 0; k < kStarEntries; ++k) {
        menu::show(menu::entry(one_star, k), false);
        menu::show(menu::entry(two_star, k), false);
        menu::show(menu::entry(three_star, k), false);
        menu::show(menu::entry(no_star, k), true);
    }
    star();
    lock_B();
    unlock();
}

void unlocking_level::update() {
    if (start_game::CheckStageUnlockedFromRemote != 1) return;
    unlock();
    start_game::CheckStageUnlockedFromRemote = 0;
}

void unlocking_level::star() {
    PrefStore& prefs = engine().prefs();
    // Never past the last star entry, whatever the store says.
    for (long k = 0; k < prefs.get_int(keys::level_complete) && k < kStarEntries; ++k)
        show_stars(k, prefs.get_int(keys::stars(static_cast<int>(k) + 1)));
}

void unlocking_level::show_stars(long k, int stars) {
    if (stars < 0 || stars > 3) return;  // not a star record: leave the display as it is
    menu::show(menu::entry(no_star, k), stars == 0);
    menu::show(menu::entry(one_star, k), stars == 1);
    menu::show(menu::entry(two_star, k), stars == 2);
    menu::show(menu::entry(three_star, k), stars == 3);
}

void unlocking_level::lock_B() {
    for (long k = 0; k < kLockEntries; ++k) {
        menu::show(menu::entry(lock_btn, k), true);
        const Ref<Button> b = menu::entry(btn, k);
        if (b) b->interactable = false;
        menu::set_button_image(b, red);
    }
}

void unlocking_level::unlock() {
    PrefStore& prefs = engine().prefs();
    const auto cleared = [&prefs] {
        return static_cast<long>(prefs.get_int(keys::level_complete));
    };
    if (cleared() < 1) return;
    for (long k = 0; k < cleared() && k < kLockEntries; ++k) {
        menu::show(menu::entry(lock_btn, k), false);
        const Ref<Button> b = menu::entry(btn, k);
        if (b) b->interactable = true;
        menu::set_button_image(b, green);
    }
    menu::set_button_image(menu::entry(btn, cleared() - 1), blue);
}

BR_REGISTER_CLASS(unlocking_level);

}  // namespace br
