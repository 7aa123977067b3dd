// A scene object that shots wear down and finally remove.
#include "level/Target.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void Target::bind(ClassBindings& b) {
    b.field("health", &Target::health);
    b.op("TakeDamage", &Target::TakeDamage);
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
