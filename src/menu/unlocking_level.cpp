// The level list: every level locked and starless first, then opened up to the cleared count.
#include "menu/unlocking_level.hpp"

#include "menu/menu_refs.hpp"
#include "menu/start_game.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {
// Paints the level list from the saved cleared count and star records, which are the state it
// works from. start() first puts every entry into its starless, locked look, then star() and
// unlock() open up what the store has earned. After that, update() only repeats unlock() when the
// static flag in start_game is raised. Nothing here writes to the store.
constexpr long kStarEntries = 30;
// One fewer than the star entries: lock entry 0 stands for level 2, so level 1 has no lock.
constexpr long kLockEntries = 29;
}  // namespace

void unlocking_level::bind(ClassBindings& b) {
    b.static_field("instance", &instance);
    b.field("lock_btn", &unlocking_level::lock_btn);
    b.field("btn", &unlocking_level::btn);
    b.field("no_star", &unlocking_level::no_star);
    b.field("one_star", &unlocking_level::one_star);
    b.field("two_star", &unlocking_level::two_star);
    b.field("three_star", &unlocking_level::three_star);
    b.field("green", &unlocking_level::green);
    b.field("red", &unlocking_level::red);
    b.field("blue", &unlocking_level::blue);
    b.op("unlock", &unlocking_level::unlock);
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
    // Must come before unlock(): lock_B() closes and reddens every entry, so running it last would
    // undo the opening.
    lock_B();
    unlock();
}

void unlocking_level::update() {
    if (start_game::CheckStageUnlockedFromRemote != 1) return;
    unlock();
    // Lowering the flag makes one request cause one repaint instead of one per frame.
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
    // With nothing cleared every lock stays, and cleared() - 1 below never becomes -1.
    if (cleared() < 1) return;
    for (long k = 0; k < cleared() && k < kLockEntries; ++k) {
        menu::show(menu::entry(lock_btn, k), false);
        const Ref<Button> b = menu::entry(btn, k);
        if (b) b->interactable = true;
        menu::set_button_image(b, green);
    }
    // Painted after the loop, which has just made this button green. With 3 cleared, entries 0 to
    // 2 (levels 2 to 4) open and entry 2, level 4, turns blue; a later run with 4 makes it green
    // again and moves the blue on.
    menu::set_button_image(menu::entry(btn, cleared() - 1), blue);
}

BR_REGISTER_CLASS(unlocking_level);

}  // namespace br
