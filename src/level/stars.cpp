// The live star rating of the shots used so far (three stars down to none).
#include "level/stars.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/refs.hpp"
#include "progress/keys.hpp"
#include "progress/saturating.hpp"
#include "servers/prefs/store.hpp"

namespace br {

void stars::bind(ClassBindings& b) {
    b.static_field("sc", &sc);
    b.field("one_star", &stars::one_star);
    b.field("two_star", &stars::two_star);
    b.field("three_star", &stars::three_star);
    b.field("empty", &stars::empty);
}

void stars::start() {
    refs::show(three_star, true);
    refs::show(two_star, false);
    refs::show(one_star, false);
    refs::show(empty, false);
}

void stars::update() {
    const PrefStore& prefs = engine().prefs();
    const int bottles = prefs.get_int(keys::totalBottles);
    const int used =
        sub_saturating(prefs.get_int(keys::totalShots), prefs.get_int(keys::num_shots));
    // Each step shows and hides only what it names: with the shots used growing, the pictures step
    // down from three stars to none.
    if (used <= bottles) {
        sc = 3;
        refs::show(three_star, true);
    } else if (used == add_saturating(bottles, 1)) {
        sc = 2;
        refs::show(two_star, true);
        refs::show(three_star, false);
    } else if (used == bottles + 2) {
        sc = 1;
        refs::show(one_star, true);
        refs::show(two_star, false);
        refs::show(three_star, false);
    } else {
        sc = 0;
        refs::show(empty, true);
        refs::show(one_star, false);
        refs::show(two_star, false);
        refs::show(three_star, false);
    }
}

BR_REGISTER_CLASS(stars);

}  // namespace br
