// Slow turn of a model on show, on unscaled time.
#include "menu/display_spin.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void display_spin::describe(Description& d) {
    d.field("degrees_per_second", degrees_per_second);
    d.field("yaw", yaw);
    d.field("tilt", tilt);
}

void display_spin::update() {
    yaw = wrap_degrees(yaw + degrees_per_second * engine().unscaled_delta_time());
    object().set_local_euler_angles({tilt, yaw, 0.0f});
}

BR_REGISTER_CLASS(display_spin);

}  // namespace br
