// The turntable: 100 degrees per second of game time, so it all but stops while the game is paused.
#include "level/props/Rotate.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void Rotate::describe(Description& d) {
    d.field("angle", angle);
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
