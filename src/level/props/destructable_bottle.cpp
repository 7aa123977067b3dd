// A bottle that swaps itself for its broken model; it is never counted as broken by a shot.
#include "level/props/destructable_bottle.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void destructable_bottle::bind(ClassBindings& b) {
    b.field("destructed_bottle", &destructable_bottle::destructed_bottle);
    b.op("destroy_bottle", &destructable_bottle::destroy_bottle);
}

void destructable_bottle::destroy_bottle() {
    if (destructed_bottle) destructed_bottle->set_shown(true);
    engine().destroy(object());
}

BR_REGISTER_CLASS(destructable_bottle);

}  // namespace br
