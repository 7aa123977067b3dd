// The scene's binding of destructable_bottle.destroy_bottle: a body dropping onto the bottle.
#include "level/props/shatter_sensor.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void shatter_sensor::bind(ClassBindings& b) {
    b.field("bottle", &shatter_sensor::bottle);
}

void shatter_sensor::on_trigger_enter(Collider& other) {
    // Glass shards and effects fly everywhere after a shot; only something heavier counts.
    if (other.object().layer == physics::kIgnoreRaycastLayer) return;
    if (!bottle || &other.object() == &bottle->object()) return;
    bottle->destroy_bottle();
}

BR_REGISTER_CLASS(shatter_sensor);

}  // namespace br
