// A bottle that swaps itself for its broken model; it is never counted as broken by a shot.
#include "level/props/destructable_bottle.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void destructable_bottle::describe(Description& d) {
    d.field("destructed_bottle", destructed_bottle);
    d.op("destroy_bottle", [this] { destroy_bottle(); });
}

void destructable_bottle::destroy_bottle() {
    if (destructed_bottle) destructed_bottle->set_shown(true);
    engine().destroy(object());
}

BR_REGISTER_CLASS(destructable_bottle);

}  // namespace br
