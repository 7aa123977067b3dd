// The physics world on Bullet: body bookkeeping, the fixed-step clock, trigger entries, ray casts.
#include "servers/physics/world.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>

#include "servers/physics/bullet_body.hpp"

namespace br::physics {
namespace {

// Frame times that add up to a step in decimal (3 x 1/150 s) may fall a hair short in binary.
constexpr double kStepTolerance = 1e-6;
// Bottles and balls roll on round sides and Bullet has no rolling resistance of its own: without
// some they roll on for ever and never sleep. 5 mm of lever arm stops a rolling bottle in ~2 s.
constexpr float kRollingFriction = 0.005f;
constexpr float kAngularDamping = 0.05f;

constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

glm::quat safe_rotation(glm::quat q) {
    float length = glm::length(q);
    return length > 1e-6f ? q / length : glm::quat(1, 0, 0, 0);
}

btTransform pose_of(glm::vec3 position, glm::quat rotation) {
    return btTransform(to_bt(safe_rotation(rotation)), to_bt(position));
}

void wake_if_dynamic(const btCollisionObject* object) {
    BulletBody* body = body_of(object);
    if (body && body->dynamic()) body->rigid->activate(true);
}

// Wakes sleeping bodies whose bounding boxes overlap a box (a body was moved into them, or what
// rested on a body that moves or goes away). Counts the bodies it looked at.
struct WakeInBox : btBroadphaseAabbCallback {
    std::size_t visited = 0;
    bool process(const btBroadphaseProxy* proxy) override {
        ++visited;
        wake_if_dynamic(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// How far past a body's box a body resting on it may sit: more than Bullet's contact distance.
constexpr btScalar kTouchSlack = 0.05f;

// Closest hit on the allowed layers; remembers which child of a compound was hit.
class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layer_mask,
                     bool hit_triggers)
        : ClosestRayResultCallback(from, to),
          layer_mask_(layer_mask),
          hit_triggers_(hit_triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BulletBody* body = body_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!body || (body->trigger && !hit_triggers_)) return false;
        return (layer_mask_ >> body->layer) & 1u;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world) override {
        child_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
    }

    int child() const { return child_; }

private:
    std::uint32_t layer_mask_;
    bool hit_triggers_;
    int child_ = -1;
};

void* checked_alloc(std::size_t size) {
    if (void* p = std::malloc(size)) return p;
    // Unwinding through Bullet would leave its world half changed for its own destructors.
    static const char kMessage[] = "out of memory\n";
    (void)!::write(2, kMessage, sizeof kMessage - 1);
    ::_exit(kOutOfMemoryExit);
}

void checked_free(void* p) {
    std::free(p);
}

// Before the first world allocates anything.
void check_bullet_allocations() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(checked_alloc, checked_free);
        return true;
    }();
    (void)installed;
}

}  // namespace

// Bullet's default pools (4,096 contact manifolds and as many pair algorithms, 4.4 MB) are made
// for far bigger scenes than a range of a few dozen bodies; past a pool's end Bullet takes memory
// from the heap, so a smaller pool only changes where a rare extra manifold lives.
static btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct World::Impl {
    // Declaration order is teardown order in reverse: the world goes before what it points to.
    btDefaultCollisionConfiguration config{pool_sizes()};
    btCollisionDispatcher dispatcher{&config};
    btGhostPairCallback ghost_pairs;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::optional<btDiscreteDynamicsWorld> world_storage;
    btDiscreteDynamicsWorld& world{
        world_storage.emplace(&dispatcher, &broadphase, &solver, &config)};
    glm::vec3 gravity;

    std::unordered_map<BodyId, std::unique_ptr<BulletBody>> bodies;
    std::vector<BulletBody*> triggers;  // in creation order, so entries come in a stable order
    std::vector<TriggerEntry> entries;
    double accumulated = 0.0;
    double stepping_seconds = 0.0;
    std::size_t wake_checks = 0;
    BodyId next_id = 1;

    explicit Impl(glm::vec3 g) : gravity(g) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        world.setGravity(to_bt(gravity));
        // Sleeping and static bodies keep their boxes; set_pose refreshes a moved body's box.
        world.setForceUpdateAllAabbs(false);
    }

    // Bullet's own removal of one body searches lists of every body and pair, so emptying a world
    // body by body takes time that grows with the square of its size. Its pairs go first, each
    // found at once, and then the world's own teardown drops each body in time that does not
    // grow with their number; the bodies themselves outlive it.
    ~Impl() {
        for (BulletBody* trigger : triggers)
            release_pairs(*trigger->ghost->getOverlappingPairCache());
        release_pairs(*broadphase.getOverlappingPairCache());
        world_storage.reset();
    }

    // Drops every pair of a cache, the last first, so that none is searched for.
    void release_pairs(btOverlappingPairCache& cache) {
        btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
        while (pairs.size() > 0) {
            btBroadphasePair& pair = pairs[pairs.size() - 1];
            cache.cleanOverlappingPair(pair, &dispatcher);
            cache.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &dispatcher);
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    BulletBody* find(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    void add_rigid(BulletBody& body, const BodyDesc& desc, const btTransform& pose);
    void add_ghost(BulletBody& body, const btTransform& pose);
    void wake_touching(const btCollisionObject* object);
    void wake_overlapping(const btCollisionObject* object);
    void forget(const BulletBody& body);
    void step();
};

void World::Impl::add_rigid(BulletBody& body, const BodyDesc& desc, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    if (body.mass > 0.0f) body.shape.root->calculateLocalInertia(body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, body.shape.root, inertia);
    info.m_startWorldTransform = pose;
    info.m_angularDamping = kAngularDamping;
    info.m_rollingFriction = kRollingFriction;
    body.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *body.rigid;
    rigid.setUserPointer(&body);

    if (body.kinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&rigid, kKinematicGroup, kAll ^ kStaticGroup ^ kKinematicGroup);
        return;
    }
    if (!body.dynamic()) {
        world.addRigidBody(&rigid, kStaticGroup, kAll ^ kStaticGroup);
        return;
    }
    if (desc.lock_rotation) rigid.setAngularFactor(0.0f);
    // Small fast bodies (a thrown bottle) are swept so they cannot pass through a thin floor.
    float thinnest = body.shape.smallest_half_size;
    if (thinnest > 0.0f) {
        rigid.setCcdMotionThreshold(thinnest);
        rigid.setCcdSweptSphereRadius(0.5f * thinnest);
    }
    world.addRigidBody(&rigid, kDynamicGroup, kAll);
}

void World::Impl::add_ghost(BulletBody& body, const btTransform& pose) {
    body.ghost = std::make_unique<btPairCachingGhostObject>();
    btPairCachingGhostObject& ghost = *body.ghost;
    ghost.setCollisionShape(body.shape.root);
    ghost.setWorldTransform(pose);
    ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost.setActivationState(DISABLE_DEACTIVATION);
    ghost.setUserPointer(&body);
    // Static bodies never enter, and triggers do not enter each other: leave them out of the pairs.
    world.addCollisionObject(&ghost, kTriggerGroup, kAll ^ kStaticGroup ^ kTriggerGroup);
    triggers.push_back(&body);
}

// Bullet does not wake a sleeping body when what it rests on moves away or disappears. Whatever
// touches a body overlaps its box grown by a little; the broadphase finds those in time that grows
// with their number, not with the world's (a scene of 10,000 props unloads in linear time). Only
// bodies still in the world are found, never a manifold's pointer to one already freed.
void World::Impl::wake_touching(const btCollisionObject* object) {
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    const btVector3 slack(kTouchSlack, kTouchSlack, kTouchSlack);
    WakeInBox wake;
    broadphase.aabbTest(min - slack, max + slack, wake);
    wake_checks += wake.visited;
}

void World::Impl::wake_overlapping(const btCollisionObject* object) {
    btVector3 min, max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    WakeInBox wake;
    broadphase.aabbTest(min, max, wake);
    wake_checks += wake.visited;
}

void World::Impl::forget(const BulletBody& body) {
    const BodyId id = body.id;
    if (body.trigger) {
        triggers.erase(std::find(triggers.begin(), triggers.end(), &body));
        std::erase_if(entries, [id](const TriggerEntry& e) { return e.trigger == id; });
        return;
    }
    std::erase_if(entries, [id](const TriggerEntry& e) { return e.other == id; });
    for (BulletBody* trigger : triggers) std::erase(trigger->touching, id);
}

void World::Impl::step() {
    const auto start = std::chrono::steady_clock::now();
    // No sub-stepping here: World::advance owns the clock and asks for exactly one step.
    world.stepSimulation(kFixedStep, 0, kFixedStep);
    for (BulletBody* trigger : triggers) {
        collect_trigger_entries(*trigger, dispatcher, world.getDispatchInfo(), entries);
    }
    stepping_seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

World::World(glm::vec3 gravity)
    : impl_((check_bullet_allocations(), std::make_unique<Impl>(gravity))) {}
World::~World() = default;
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

BodyId World::add(const BodyDesc& desc) {
    auto body = std::make_unique<BulletBody>();
    body->id = impl_->next_id++;
    body->user = desc.user;
    body->layer = std::clamp(desc.layer, 0, 31);
    body->trigger = desc.trigger;
    body->kinematic = desc.kinematic && !desc.trigger;
    const bool plane = std::any_of(desc.colliders.begin(), desc.colliders.end(),
                                   [](const ColliderDesc& c) { return c.shape == Shape::Plane; });
    const bool dynamic = !desc.trigger && !desc.kinematic && desc.mass > 0.0f && !plane;
    body->mass = dynamic ? desc.mass : 0.0f;
    for (const ColliderDesc& collider : desc.colliders)
        body->collider_users.push_back(collider.user);
    body->shape = build_shape(desc.colliders, desc.scale);

    const btTransform pose = pose_of(desc.position, desc.rotation);
    if (body->trigger) {
        impl_->add_ghost(*body, pose);
    } else {
        impl_->add_rigid(*body, desc, pose);
    }
    const BodyId id = body->id;
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void World::remove(BodyId id) {
    auto it = impl_->bodies.find(id);
    if (it == impl_->bodies.end()) return;
    btCollisionObject* object = it->second->object();
    impl_->wake_touching(object);
    if (btPairCachingGhostObject* ghost = it->second->ghost.get()) {
        // A trigger's own pair cache owns contact manifolds that live in the dispatcher's list;
        // deleting the ghost does not release them, and they would point at freed bodies later.
        btOverlappingPairCache* cache = ghost->getOverlappingPairCache();
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            cache->cleanOverlappingPair(pairs[i], &impl_->dispatcher);
    }
    impl_->world.removeCollisionObject(object);
    impl_->forget(*it->second);
    impl_->bodies.erase(it);
}

void World::clear() {
    auto fresh = std::make_unique<Impl>(impl_->gravity);
    fresh->stepping_seconds = impl_->stepping_seconds;
    fresh->wake_checks = impl_->wake_checks;
    fresh->next_id = impl_->next_id;  // an old body's id never names a new one
    impl_ = std::move(fresh);
}

bool World::contains(BodyId id) const {
    return impl_->find(id) != nullptr;
}

void World::set_pose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BulletBody* body = impl_->find(id);
    if (!body) return;
    const btTransform pose = pose_of(position, rotation);
    btCollisionObject* object = body->object();
    impl_->wake_touching(object);
    object->setWorldTransform(pose);
    // A kinematic body keeps its previous pose there, so the next step gives it the velocity
    // of the move and it pushes what it sweeps into; everything else simply teleports.
    if (!body->kinematic) object->setInterpolationWorldTransform(pose);
    if (body->dynamic()) body->rigid->activate(true);
    impl_->world.updateSingleAabb(object);
    impl_->wake_overlapping(object);
}

glm::vec3 World::position(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body ? to_glm(body->object()->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat World::rotation(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body ? to_glm(body->object()->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

glm::vec3 World::velocity(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body && body->rigid ? to_glm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void World::set_velocity(BodyId id, glm::vec3 v) {
    BulletBody* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    body->rigid->setLinearVelocity(to_bt(v));
    body->rigid->activate(true);
}

glm::vec3 World::angular_velocity(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body && body->rigid ? to_glm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void World::set_angular_velocity(BodyId id, glm::vec3 w) {
    BulletBody* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    // The solver integrates a set spin whatever the angular factor, so the lock is kept here.
    if (body->rigid->getAngularFactor().isZero()) return;
    body->rigid->setAngularVelocity(to_bt(w));
    body->rigid->activate(true);
}

void World::add_force(BodyId id, glm::vec3 force) {
    BulletBody* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    // Bullet clears forces after every step, so this acts over exactly the next one.
    body->rigid->applyCentralForce(to_bt(force));
    body->rigid->activate(true);
}

void World::set_lock_rotation(BodyId id, bool lock) {
    BulletBody* body = impl_->find(id);
    if (!body || !body->dynamic()) return;
    body->rigid->setAngularFactor(lock ? 0.0f : 1.0f);
    if (lock) body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->rigid->activate(true);
}

float World::mass(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body ? body->mass : 0.0f;
}

bool World::awake(BodyId id) const {
    const BulletBody* body = impl_->find(id);
    return body && (body->dynamic() || body->kinematic) && body->rigid->isActive();
}

int World::advance(float game_dt) {
    if (!(game_dt > 0.0f)) return 0;  // also refuses NaN
    constexpr double step = kFixedStep;
    impl_->accumulated += game_dt;
    int steps = 0;
    while (impl_->accumulated + kStepTolerance >= step && steps < kMaxStepsPerAdvance) {
        impl_->step();
        impl_->accumulated -= step;
        ++steps;
    }
    // After a long stall, catching up would only make the next frame long too.
    if (impl_->accumulated + kStepTolerance >= step) impl_->accumulated = 0.0;
    impl_->accumulated = std::max(impl_->accumulated, 0.0);
    return steps;
}

double World::stepping_seconds() const {
    return impl_->stepping_seconds;
}

std::size_t World::wake_checks() const {
    return impl_->wake_checks;
}

std::vector<TriggerEntry> World::take_trigger_entries() {
    return std::exchange(impl_->entries, {});
}

std::optional<RayHit> World::raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                     std::uint32_t layer_mask, bool hit_triggers) const {
    const float length = glm::length(dir);
    if (!(max_distance > 0.0f) || !(length > 1e-12f)) return std::nullopt;
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + dir / length * max_distance);
    LayerRayCallback callback(from, to, layer_mask, hit_triggers);
    impl_->world.rayTest(from, to, callback);
    const BulletBody* body = callback.hasHit() ? body_of(callback.m_collisionObject) : nullptr;
    if (!body) return std::nullopt;

    const int collider = body->collider_index(callback.child());
    return RayHit{to_glm(callback.m_hitPointWorld),
                  glm::normalize(to_glm(callback.m_hitNormalWorld)),
                  callback.m_closestHitFraction * max_distance,
                  body->id,
                  collider,
                  body->user,
                  body->collider_user(collider)};
}

std::size_t World::body_count() const {
    return impl_->bodies.size();
}

}  // namespace br::physics
