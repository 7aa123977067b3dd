// Keeps the physics world in step with the scene.
#include "platform/engine/physics_system.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics_components.hpp"

namespace br {

// Mirrors live objects that carry colliders as bodies in the physics world and copies motion back.
// step() runs the cycle: sync() drops bodies of objects no longer live, adds new ones and pushes
// moved poses; then the world advances, and dynamic poses and trigger entries come back. bodies_,
// keyed by object and trigger flag, and owners_, keyed by body id, must change together. RigidBody
// calls reach the world once body_ is set; until then they wait in pending fields, which copies do
// not inherit. Keys are raw pointers, so forget() or forget_all() must run before an object is
// freed.
RigidBody::RigidBody(const RigidBody& other)
    : Behaviour<RigidBody>(other),
      mass(other.mass),
      kinematic(other.kinematic),
      lock_rotation(other.lock_rotation) {}

Vec3 RigidBody::velocity() const {
    if (!body_) return velocity_pending_ ? pending_velocity_ : Vec3(0.0f);
    return engine().physics().world().velocity(body_);
}

void RigidBody::set_velocity(Vec3 v) {
    if (body_) {
        engine().physics().world().set_velocity(body_, v);
        return;
    }
    pending_velocity_ = v;
    velocity_pending_ = true;
}

Vec3 RigidBody::angular_velocity() const {
    if (!body_) return spin_pending_ && !lock_rotation ? pending_spin_ : Vec3(0.0f);
    return engine().physics().world().angular_velocity(body_);
}

void RigidBody::set_angular_velocity(Vec3 w) {
    if (body_) {
        engine().physics().world().set_angular_velocity(body_, w);
        return;
    }
    pending_spin_ = w;
    spin_pending_ = true;
}

void RigidBody::add_force(Vec3 force) {
    if (body_) {
        engine().physics().world().add_force(body_, force);
        return;
    }
    // Waiting forces add up: (0, 5, 0) then (0, 3, 0) reaches the new body as a single (0, 8, 0).
    pending_force_ += force;
}

void RigidBody::set_lock_rotation(bool lock) {
    lock_rotation = lock;
    if (body_) engine().physics().world().set_lock_rotation(body_, lock);
}

void RigidBody::bind(ClassBindings& b) {
    b.field("mass", &RigidBody::mass);
    b.field("kinematic", &RigidBody::kinematic);
    b.field("lock_rotation", &RigidBody::lock_rotation);
}

namespace {

bool has_body_above(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->get<RigidBody>()) return true;
    return false;
}

// Colliders of `root` and of descendants that have no rigid body of their own, relative to root.
void gather_colliders(const GameObject& root, const GameObject& node, bool trigger,
                      std::vector<physics::ColliderDesc>& out) {
    // Offsets are expressed in the root's own space, with its scale left to desc.scale. With a
    // root scaled by 2 and a plain child at local x 1, the child's offset (0, 1, 0) becomes (1, 1,
    // 0), although the child stands 2 away in the world.
    const glm::mat4 to_root = glm::inverse(root.world_matrix()) * node.world_matrix();
    for (const auto& c : node.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || !col->enabled() || col->is_trigger != trigger) continue;
        physics::ColliderDesc d = col->shape;
        if (&node != &root) {
            d.offset = Vec3(to_root * glm::vec4(d.offset, 1.0f));
            d.rotation = glm::normalize(glm::quat_cast(to_root)) * d.rotation;
        }
        // Names the object that carries the collider, not the root, so ray hits and trigger
        // entries can be traced to a child.
        d.user = reinterpret_cast<std::uintptr_t>(&node);
        out.push_back(d);
    }
    if (trigger) return;  // trigger volumes are per object
    for (GameObject* child : node.children())
        if (child->live() && !child->get<RigidBody>()) gather_colliders(root, *child, trigger, out);
}

// q and -q are the same rotation, hence the absolute value. The limits absorb rounding from the
// trip through parent transforms: turns below about 0.16 degrees count as unmoved.
bool same_pose(Vec3 a, Quat qa, Vec3 b, Quat qb) {
    return glm::length(a - b) < 1e-5f && std::abs(glm::dot(qa, qb)) > 1.0f - 1e-6f;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(std::make_unique<physics::World>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::ensure_body(GameObject& object, bool trigger) {
    const auto key = std::make_pair(&object, trigger);
    if (bodies_.count(key)) return;
    RigidBody* rb = trigger ? nullptr : object.get<RigidBody>();
    // A solid object below another object's rigid body gets no body of its own; trigger volumes
    // skip this test and are built with mass 0.
    if (!trigger && !rb && has_body_above(object)) return;
    physics::BodyDesc desc;
    gather_colliders(object, object, trigger, desc.colliders);
    if (desc.colliders.empty()) return;
    // Only these bodies are read back by pull_poses(); a kinematic one or one with mass 0 follows
    // the scene instead.
    const bool dynamic = rb && !rb->kinematic && rb->mass > 0.0f;
    desc.mass = rb ? rb->mass : 0.0f;
    desc.kinematic = rb && rb->kinematic;
    desc.trigger = trigger;
    desc.layer = object.layer;
    desc.position = object.position();
    desc.rotation = object.rotation();
    desc.scale = object.world_scale();
    desc.lock_rotation = rb && rb->lock_rotation;
    desc.user = reinterpret_cast<std::uintptr_t>(&object);
    const physics::BodyId id = world_->add(desc);
    Tracked tracked{id, dynamic, {}, desc.position, desc.rotation};
    // Same order as desc.colliders, so the collider index in a trigger entry can look up its
    // object here.
    for (const auto& c : desc.colliders)
        tracked.colliders.push_back(reinterpret_cast<GameObject*>(c.user));
    bodies_[key] = std::move(tracked);
    owners_[id] = key;
    if (!rb) return;
    rb->body_ = id;
    if (rb->velocity_pending_) world_->set_velocity(id, rb->pending_velocity_);
    if (rb->spin_pending_) world_->set_angular_velocity(id, rb->pending_spin_);
    if (rb->pending_force_ != Vec3(0.0f)) world_->add_force(id, rb->pending_force_);
    rb->velocity_pending_ = false;
    rb->spin_pending_ = false;
    rb->pending_force_ = Vec3(0.0f);
}

void PhysicsSystem::drop_dead() {
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (it->first.first->live()) {
            ++it;
            continue;
        }
        // The rigid body belongs to the solid entry; dropping a trigger volume must leave its id
        // alone.
        if (auto* rb = it->first.first->get<RigidBody>(); rb && !it->first.second) rb->body_ = 0;
        world_->remove(it->second.id);
        owners_.erase(it->second.id);
        it = bodies_.erase(it);
    }
}

void PhysicsSystem::sync() {
    drop_dead();
    // Which objects need a body changes only with the scene's structure: while it stands still,
    // every object that needs one has it, and the ones found to need none are not looked at again.
    if (synced_structure_ != engine_.structure_version()) {
        for (GameObject* o : engine_.all_objects()) {
            if (!o->live() || o->destroyed()) continue;
            if (!o->get<Collider>()) continue;
            ensure_body(*o, false);
            ensure_body(*o, true);
        }
        synced_structure_ = engine_.structure_version();
    }
    push_poses();
}

void PhysicsSystem::push_poses() {
    for (auto& [key, t] : bodies_) {
        GameObject& o = *key.first;
        const Vec3 p = o.position();
        const Quat q = o.rotation();
        // Compares with the last pose exchanged, not the last frame's, so slow drift adds up and
        // is sent once it passes the limit.
        if (same_pose(p, q, t.position, t.rotation)) continue;
        world_->set_pose(t.id, p, q);
        t.position = p;
        t.rotation = q;
    }
}

void PhysicsSystem::pull_poses() {
    for (auto& [key, t] : bodies_) {
        if (!t.dynamic) continue;
        // Recording the pulled pose keeps the next push_poses() from sending it back as a change.
        t.position = world_->position(t.id);
        t.rotation = world_->rotation(t.id);
        key.first->set_position(t.position);
        key.first->set_rotation(t.rotation);
    }
}

void PhysicsSystem::deliver_triggers() {
    for (const physics::TriggerEntry& e : world_->take_trigger_entries()) {
        auto trig = owners_.find(e.trigger);
        auto other = owners_.find(e.other);
        // A callback for an earlier entry may have cost either body, for example by hiding the
        // object and casting a ray, which runs sync().
        if (trig == owners_.end() || other == owners_.end()) continue;
        // The entering collider may sit on a child of the body's object.
        const Tracked& t = bodies_.at(other->second);
        GameObject* entering = other->second.first;
        if (e.other_collider >= 0 &&
            static_cast<std::size_t>(e.other_collider) < t.colliders.size())
            entering = t.colliders[static_cast<std::size_t>(e.other_collider)];
        Collider* collider = entering->get<Collider>();
        if (!collider) continue;
        GameObject& volume = *trig->second.first;
        // A snapshot, since a callback may add components to the volume while the loop runs;
        // active() is checked at each one's turn.
        std::vector<Component*> targets;
        for (const auto& c : volume.components()) targets.push_back(c.get());
        for (Component* c : targets)
            if (c->active()) c->on_trigger_enter(*collider);
    }
}

void PhysicsSystem::step(float game_dt) {
    sync();
    if (world_->advance(game_dt) > 0) {
        // Poses first, so trigger callbacks see objects where the step left them.
        pull_poses();
        deliver_triggers();
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 dir, float max_distance,
                                                 std::uint32_t layer_mask) {
    sync();
    auto hit = world_->raycast(origin, dir, max_distance, layer_mask, kQueriesHitTriggers);
    if (!hit) return std::nullopt;
    auto* body_object = reinterpret_cast<GameObject*>(hit->body_user);
    auto* collider_object = reinterpret_cast<GameObject*>(hit->collider_user);
    RigidBody* rb = body_object ? body_object->get<RigidBody>() : nullptr;
    // For a wheel collider on a child of a car's rigid body, object is the car and collider_object
    // the wheel; without a rigid body both are the collider's object.
    GameObject* object = rb ? body_object : collider_object;
    return RaycastHit{hit->point, hit->normal, hit->distance, object, collider_object, rb};
}

void PhysicsSystem::forget(GameObject& object) {
    for (bool trigger : {false, true}) {
        auto it = bodies_.find({&object, trigger});
        if (it == bodies_.end()) continue;
        world_->remove(it->second.id);
        owners_.erase(it->second.id);
        bodies_.erase(it);
    }
    if (auto* rb = object.get<RigidBody>()) rb->body_ = 0;
}

void PhysicsSystem::forget_all(const std::vector<GameObject*>& objects) {
    if (bodies_.empty()) return;
    const std::unordered_set<const GameObject*> leaving(objects.begin(), objects.end());
    // One body that stays is enough to rule out clearing the whole world; then the leaving objects
    // are forgotten one by one.
    const bool every_body = std::all_of(bodies_.begin(), bodies_.end(), [&leaving](const auto& b) {
        return leaving.count(b.first.first) != 0;
    });
    if (!every_body) {
        for (GameObject* o : objects) forget(*o);
        return;
    }
    // Ids must be zeroed while the keys can still be walked; a leftover one would send velocity
    // calls to a body that is gone.
    for (const auto& [key, tracked] : bodies_)
        if (auto* rb = key.first->get<RigidBody>(); rb && !key.second) rb->body_ = 0;
    bodies_.clear();
    owners_.clear();
    world_->clear();
}

}  // namespace br
