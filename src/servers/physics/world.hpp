// The physics world: rigid bodies, trigger volumes and ray casts, stepped at a fixed rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace br::physics {

// The program's exit status when memory runs out: Bullet does not look at what its allocations
// return, so one that fails ends the process with this status and "out of memory" at once, before
// the solver writes through a null pointer; the program's own std::bad_alloc ends the same way.
constexpr int kOutOfMemoryExit = 5;

// Shots skip colliders on this layer.
constexpr int kIgnoreRaycastLayer = 2;

// Capsule and cylinder stand along local y. A plane is unbounded flat ground through the
// collider's centre facing local +y, cheaper than a large box; on static bodies only (a body with a
// plane among its colliders never moves).
enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };

struct ColliderDesc {
    Shape shape = Shape::Box;
    glm::vec3 half_extents{0.5f};  // box; for cylinder x = radius, y = half height
    float radius = 0.5f;           // sphere, capsule
    float height = 2.0f;           // capsule: total height including caps
    glm::vec3 offset{0.0f};        // centre relative to the body origin
    glm::quat rotation{1, 0, 0, 0};
    std::uintptr_t user = 0;  // the collider's own scene object (returned by ray hits/triggers)
};

struct BodyDesc {
    std::vector<ColliderDesc> colliders;  // one or more (compound when several)
    float mass = 0.0f;                    // 0 = static
    bool kinematic = false;               // moved by set_pose only
    bool trigger = false;  // reports entries, no contact response; never moved by the simulation
    int layer = 0;         // 0..31
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};  // applied to the collider shapes
    bool lock_rotation = false;
    std::uintptr_t user = 0;  // the body's scene object
};

using BodyId = std::uint32_t;  // 0 is never a valid id

struct RayHit {
    glm::vec3 point, normal;
    float distance;
    BodyId body;
    int collider;  // index into the body's BodyDesc::colliders
    std::uintptr_t body_user, collider_user;
};

struct TriggerEntry {
    BodyId trigger;
    BodyId other;
    int other_collider;
};

// Queries on an unknown id return neutral values (zero vectors, identity rotation, zero mass);
// commands on an unknown id do nothing.
class World {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxStepsPerAdvance = 8;

    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit World(glm::vec3 gravity = kDefaultGravity);
    ~World();
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    BodyId add(const BodyDesc& desc);
    void remove(BodyId id);  // removing an unknown id is a no-op
    // Removes every body at once, in time linear in their number (removing them one by one
    // costs Bullet time that grows with the square of it). Ids are not given out again.
    void clear();
    bool contains(BodyId id) const;

    void set_pose(BodyId id, glm::vec3 position, glm::quat rotation);  // teleport; wakes the body
    glm::vec3 position(BodyId id) const;
    glm::quat rotation(BodyId id) const;
    glm::vec3 velocity(BodyId id) const;
    void set_velocity(BodyId id, glm::vec3 v);
    // Radians per second about world axes. A body whose rotation is locked keeps still.
    glm::vec3 angular_velocity(BodyId id) const;
    void set_angular_velocity(BodyId id, glm::vec3 w);  // wakes
    void add_force(BodyId id, glm::vec3 force);         // acts over the next fixed step only, wakes
    void set_lock_rotation(BodyId id, bool lock);
    float mass(BodyId id) const;  // 0 for static, kinematic and trigger bodies
    bool awake(BodyId id) const;

    // Runs as many fixed steps as the accumulated game time allows (at most kMaxStepsPerAdvance;
    // the rest of a long frame is dropped) and returns the number of steps run.
    int advance(float game_dt);
    // Wall time spent inside the solver's steps so far, so a benchmark can tell the solver's share
    // of a frame from everything around it.
    double stepping_seconds() const;
    // Bodies looked at so far to wake what a moved or removed body touched: the work of removals
    // and moves, which grows with what each one touches, never with the size of the world.
    std::size_t wake_checks() const;

    // Bodies that came into real contact with a trigger volume since the last call, each entry
    // once until the body leaves again. Static bodies and other triggers are never reported.
    std::vector<TriggerEntry> take_trigger_entries();

    // Closest hit within max_distance along dir (normalised here), only on bodies whose layer bit
    // is in layer_mask; trigger volumes are skipped unless hit_triggers.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                  std::uint32_t layer_mask, bool hit_triggers = false) const;

    std::size_t body_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace br::physics
