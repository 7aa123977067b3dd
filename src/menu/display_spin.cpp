// Slow turn of a model on show, on unscaled time.
#include "menu/display_spin.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void display_spin::bind(ClassBindings& b) {
    b.field("degrees_per_second", &display_spin::degrees_per_second);
    b.field("yaw", &display_spin::yaw);
    b.field("tilt", &display_spin::tilt);
}

void display_spin::update() {
    yaw = wrap_degrees(yaw + degrees_per_second * engine().unscaled_delta_time());
    object().set_local_euler_angles({tilt, yaw, 0.0f});
}

BR_REGISTER_CLASS(display_spin);

}  // namespace br
