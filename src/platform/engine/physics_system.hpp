// Keeps the physics world in step with the scene: bodies for live objects with colliders, poses
// both ways, trigger entries delivered to components, and ray casts that answer with scene objects.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"
#include "servers/physics/world.hpp"

namespace br {

class Engine;
class GameObject;
class RigidBody;

// Shots and other queries pass through trigger volumes (a player never sees them).
constexpr bool kQueriesHitTriggers = false;
constexpr std::uint32_t kAllLayersButIgnoreRaycast = ~(1u << physics::kIgnoreRaycastLayer);

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance;
    GameObject* object;           // the rigid body's object, or the collider's own when it has none
    GameObject* collider_object;  // the struck collider's object
    RigidBody* body;              // null for static colliders
};

class PhysicsSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem();
    // Syncs bodies with the scene, runs the fixed steps due for `game_dt`, writes poses back and
    // delivers trigger entries.
    void step(float game_dt);
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 dir, float max_distance,
                                      std::uint32_t layer_mask = kAllLayersButIgnoreRaycast);
    // The object leaves the physics world (destroyed or its scene unloaded).
    void forget(GameObject& object);
    // Objects leaving together (a scene unloads): when no other object holds a body, the world
    // is emptied in one go, in time linear in the number of bodies.
    void forget_all(const std::vector<GameObject*>& objects);
    physics::World& world() { return *world_; }
    // Brings bodies up to date at once (a ray cast right after a scene was built).
    void sync();

private:
    struct Tracked {
        physics::BodyId id = 0;
        bool dynamic = false;
        std::vector<GameObject*> colliders;  // the object of each collider, by collider index
        // The body's pose as last given to or read from the world: only a step moves it otherwise,
        // and every step is followed by reading the dynamic bodies back.
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void ensure_body(GameObject& object, bool trigger);
    void push_poses();
    void pull_poses();
    void deliver_triggers();
    void drop_dead();

    Engine& engine_;
    std::unique_ptr<physics::World> world_;
    // Keyed by (object, trigger): an object may carry a solid body and a trigger volume.
    std::map<std::pair<GameObject*, bool>, Tracked> bodies_;
    std::map<physics::BodyId, std::pair<GameObject*, bool>> owners_;
    std::optional<std::uint64_t> synced_structure_;  // the structure the bodies were made for
};

}  // namespace br
