// Component base: switches, timed sequences and timers.
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"

namespace br {

// Carries over just the switch: the object pointer and the awoken, started and enable-sent flags
// keep their defaults, so a clone goes through its own life cycle.
Component::Component(const Component& other) : enabled_(other.enabled_) {}
Component::~Component() = default;

const ClassBindings& Component::class_bindings() const {
    static const ClassBindings none;
    return none;
}

Value Component::script_value() const {
    return std::string(enabled_ ? "enabled" : "disabled");
}

Engine& Component::engine() const {
    return *object_->engine();
}

bool Component::object_live() const {
    return object_->live();
}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Counted even while the engine is building, unlike the hooks below, and before they run; a
    // changed count makes the update phase gather its component list again.
    if (object_ && object_->engine()) object_->engine()->touch_structure();
    if (object_ && object_->engine() && !object_->engine()->building())
        object_->engine()->on_enabled_changed(*this);
}

void Component::start_routine(const std::string& name, Routine routine) {
    Engine& e = engine();
    e.scheduler().start(this, name, std::move(routine), e.time(), e.frame_count());
}

void Component::stop_routines() {
    engine().scheduler().stop(this);
}

void Component::invoke_repeating(const std::string& operation, float first_delay, float interval) {
    Engine& e = engine();
    // The first call is due in engine time, which follows the time scale: at time 10 with a delay
    // of 2, it is due at 12.
    e.scheduler().add_timer(this, operation, e.time() + first_delay, interval);
}

void Component::cancel_invoke() {
    engine().scheduler().cancel_timers(this);
}

}  // namespace br
