// Finds which bodies really touch a trigger volume, and which of them are new since the last step.
#include <algorithm>
#include <optional>

#include "servers/physics/bullet_body.hpp"

namespace br::physics {
namespace {

struct Touch {
    BodyId other;
    int collider;
};

bool contains(const std::vector<BodyId>& ids, BodyId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A body enters on a penetrating contact point; once inside it stays inside for as long as its
// manifold keeps any point, so a body grazing the boundary is not reported again and again.
std::optional<int> touching_collider(const btPersistentManifold& manifold, bool ghost_is_first,
                                     const BulletBody& other, bool was_inside) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (was_inside || point.getDistance() <= 0.0f) {
            return other.collider_index(ghost_is_first ? point.m_index1 : point.m_index0);
        }
    }
    return std::nullopt;
}

std::optional<Touch> touch_in_pair(const btBroadphasePair& pair, const BulletBody& trigger,
                                   btManifoldArray& manifolds) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool ghost_is_first = first == trigger.ghost.get();
    const BulletBody* other = body_of(ghost_is_first ? second : first);
    // Static bodies and other triggers never get here: the broadphase filter leaves them out.
    if (!other || !pair.m_algorithm) return std::nullopt;

    const bool was_inside = contains(trigger.touching, other->id);
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        const bool first_in_manifold = manifold.getBody0() == trigger.ghost.get();
        if (auto collider = touching_collider(manifold, first_in_manifold, *other, was_inside)) {
            return Touch{other->id, *collider};
        }
    }
    return std::nullopt;
}

}  // namespace

void collect_trigger_entries(BulletBody& trigger, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info, std::vector<TriggerEntry>& out) {
    btHashedOverlappingPairCache* cache = trigger.ghost->getOverlappingPairCache();
    // The ghost's own cache only knows bounding-box overlaps until its pairs are dispatched.
    dispatcher.dispatchAllCollisionPairs(cache, info, &dispatcher);

    std::vector<BodyId> now;
    btManifoldArray manifolds;
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        std::optional<Touch> touch = touch_in_pair(pairs[i], trigger, manifolds);
        if (!touch || contains(now, touch->other)) continue;
        now.push_back(touch->other);
        if (!contains(trigger.touching, touch->other)) {
            out.push_back({trigger.id, touch->other, touch->collider});
        }
    }
    trigger.touching = std::move(now);
}

}  // namespace br::physics
