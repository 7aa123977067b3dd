// A scene object that shots wear down and finally remove.
#include "level/Target.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void Target::describe(Description& d) {
    d.field("health", health);
    d.op_float("TakeDamage", [this](float amount) { TakeDamage(amount); });
}

void Target::TakeDamage(float amount) {
    health -= amount;
    if (health <= 0.0f) Die();
}

void Target::Die() {
    engine().destroy(object());
}

BR_REGISTER_CLASS(Target);

}  // namespace br
