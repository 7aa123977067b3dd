// What the physics world keeps for one body: its Bullet objects, shapes and game-side values.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "servers/physics/world.hpp"

namespace br::physics {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The collision shape of a body. A compound root does not own its children, so every shape
// lives in `parts`; `root` is the one handed to Bullet.
struct BuiltShape {
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    btCollisionShape* root = nullptr;
    bool compound = false;
    float smallest_half_size = 0.0f;  // of the thinnest collider, for continuous collision
};

// Builds the shape of a body's colliders with the body's scale baked into their sizes.
BuiltShape build_shape(const std::vector<ColliderDesc>& colliders, glm::vec3 scale);

struct BulletBody {
    BodyId id = 0;
    std::uintptr_t user = 0;
    std::vector<std::uintptr_t> collider_users;
    int layer = 0;
    float mass = 0.0f;  // effective: 0 unless dynamic
    bool kinematic = false;
    bool trigger = false;
    BuiltShape shape;
    std::unique_ptr<btRigidBody> rigid;               // every body except triggers
    std::unique_ptr<btPairCachingGhostObject> ghost;  // triggers
    std::vector<BodyId> touching;  // triggers: bodies in real contact after the last step

    btCollisionObject* object() const {
        return rigid ? static_cast<btCollisionObject*>(rigid.get()) : ghost.get();
    }
    bool dynamic() const { return rigid && mass > 0.0f; }

    // Collider index from a Bullet child index (-1 when the shape is not compound).
    int collider_index(int child) const { return shape.compound && child >= 0 ? child : 0; }
    std::uintptr_t collider_user(int index) const {
        return index >= 0 && index < static_cast<int>(collider_users.size())
                   ? collider_users[static_cast<std::size_t>(index)]
                   : 0;
    }
};

inline BulletBody* body_of(const btCollisionObject* object) {
    return object ? static_cast<BulletBody*>(object->getUserPointer()) : nullptr;
}

// Checks the ghost's narrow-phase contacts after a step: appends an entry for every non-static
// body that newly touches it and updates trigger.touching.
void collect_trigger_entries(BulletBody& trigger, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info, std::vector<TriggerEntry>& out);

}  // namespace br::physics
