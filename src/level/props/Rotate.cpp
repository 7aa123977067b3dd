// The turntable: 100 degrees per second of game time, so it all but stops while the game is paused.
#include "level/props/Rotate.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void Rotate::bind(ClassBindings& b) {
    b.field("angle", &Rotate::angle);
}

void Rotate::start() {
    angle = object().euler_angles();
}

void Rotate::update() {
    angle.y += 100.0f * engine().delta_time();
    object().set_euler_angles(angle);
}

BR_REGISTER_CLASS(Rotate);

}  // namespace br
