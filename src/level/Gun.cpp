// The player's gun: one shot per press of the fire button.
#include "level/Gun.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void Gun::describe_statics(Description& d) {
    d.field("num_shot", num_shot);
}

BR_REGISTER_CLASS(Gun);

}  // namespace br
