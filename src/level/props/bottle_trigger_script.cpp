// A catch zone: the entering body is not examined; the bottle thrown last is hidden.
#include "level/props/bottle_trigger_script.hpp"

#include "level/props/add_force_script.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace br {

void bottle_trigger_script::bind(ClassBindings& b) {
    b.field("bottles", &bottle_trigger_script::bottles);
}

void bottle_trigger_script::on_trigger_enter(Collider&) {
    catch_thrown_bottle(object(), bottles);
}

BR_REGISTER_CLASS(bottle_trigger_script);

}  // namespace br
