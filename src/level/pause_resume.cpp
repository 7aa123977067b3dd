// The gameplay scene's buttons: instructions, pause, restart, next level, home.
#include "level/pause_resume.hpp"

#include "platform/engine/description.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void pause_resume::describe_statics(Description& d) {
    d.field("start_timer", start_timer);
    d.field("homechk", homechk);
    d.field("CheckNext", CheckNext);
}

BR_REGISTER_CLASS(pause_resume);

}  // namespace br
