// The bottle launcher: throws its ten hidden bottles up and to the left, one every 3 s of game
// time.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/physics_components.hpp"

namespace br {

class add_force_script : public Behaviour<add_force_script> {
    BR_CLASS_NAME(add_force_script)
public:
    // Index of the bottle thrown last, shared by every launcher and catch zone for the whole run.
    static inline int temp2 = 0;
    // The statics back to their start values, as a fresh process has them (tests reset between
    // cases through ClassRegistry::reset_statics).
    static void reset_statics() { temp2 = 0; }

    static constexpr int kThrows = 10;
    // The throw, newtons along world -x and +y, acting over one physics step.
    static constexpr float kThrowLeft = 0.8f * 500.0f, kThrowUp = 500.0f;

    std::vector<ObjectRef> bottles;
    std::vector<Ref<RigidBody>> rb;
    int temp = 0;
    int temp1 = 0;

    static void bind(ClassBindings& b);
    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;

    void enable_Bottle();
};

// What a catch zone or the launcher's own volume does when a body enters it: with the tag
// "bottle_trigger", log "ontrigger" and hide the bottle thrown last if it still exists.
void catch_thrown_bottle(GameObject& zone, const std::vector<ObjectRef>& bottles);

}  // namespace br
