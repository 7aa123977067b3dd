// Moves one bottle by (+1, 0, +1) in world axes before the level's first frame.
#include "level/props/bottle_motion.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void bottle_motion::bind(ClassBindings& b) {
    b.field("bottle", &bottle_motion::bottle);
    b.field("t", &bottle_motion::t);
}

void bottle_motion::start() {
    if (!bottle) {
        engine().log().write("bottle_motion: no bottle set in the scene");
        return;
    }
    bottle->set_position(bottle->position() + Vec3(1.0f, 0.0f, 1.0f));
}

BR_REGISTER_CLASS(bottle_motion);

}  // namespace br
