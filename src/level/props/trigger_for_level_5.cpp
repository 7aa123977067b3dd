// The fail zone: exact, case-sensitive names; every entry fails the level again.
#include "level/props/trigger_for_level_5.hpp"

#include <array>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"
#include "platform/engine/registry.hpp"

namespace br {
namespace {

// A body entering the zone is looked up in this list by its object's name. A match records the
// loss reason on the linked complete_failed and then fails the level; a body with another name
// passes through without effect.
constexpr std::array<const char*, 4> kFailingNames{"J", "C", "L", "3d-model"};

bool fails_level(const std::string& name) {
    for (const char* n : kFailingNames)
        if (name == n) return true;
    return false;
}

}  // namespace

void trigger_for_level_5::bind(ClassBindings& b) {
    b.field("failed", &trigger_for_level_5::failed);
}

void trigger_for_level_5::on_trigger_enter(Collider& other) {
    if (!fails_level(other.object().name)) return;
    if (!failed) {
        engine().log().write("trigger_for_level_5: no complete_failed set in the scene");
        return;
    }
    // The reason goes in first, so it is already in place when level_failed() runs.
    failed->loss_reason = complete_failed::LossReason::LetterFell;
    failed->level_failed();
}

BR_REGISTER_CLASS(trigger_for_level_5);

}  // namespace br
