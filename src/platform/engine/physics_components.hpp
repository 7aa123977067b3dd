// Physics components: colliders (solid or trigger volumes) and rigid bodies, kept in step with the
// physics world by PhysicsSystem.
#pragma once

#include "platform/engine/component.hpp"
#include "servers/physics/world.hpp"

namespace br {

class Collider : public Behaviour<Collider> {
    BR_CLASS_NAME(Collider)
public:
    physics::ColliderDesc shape;
    bool is_trigger = false;
};

class RigidBody : public Behaviour<RigidBody> {
    BR_CLASS_NAME(RigidBody)
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    float mass = 1.0f;
    bool kinematic = false;
    bool lock_rotation = false;
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    // Radians per second about world axes; none while the rotation is locked.
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 w);
    // An ordinary force acting over the next physics step.
    void add_force(Vec3 force);
    void set_lock_rotation(bool lock);
    static void bind(ClassBindings& b);

private:
    friend class PhysicsSystem;
    physics::BodyId body_ = 0;
    Vec3 pending_velocity_{0.0f};
    bool velocity_pending_ = false;
    Vec3 pending_spin_{0.0f};
    bool spin_pending_ = false;
    Vec3 pending_force_{0.0f};
};

}  // namespace br
