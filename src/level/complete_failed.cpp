// The referee of a level: countdown, win and loss, stars and coins.
#include "level/complete_failed.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void complete_failed::describe_statics(Description& d) {
    d.field("timeleft", timeleft);
    d.field("temp", temp);
    d.field("uc", uc);
    d.field("coins", coins);
}

BR_REGISTER_CLASS(complete_failed);

}  // namespace br
