/*
 * Keeps the Bullet world in step with the colliders and finds which of them meet. Colliders enter
 * through add, which sorts them into Bullet's world or into their group. A query first moves the
 * movers to their objects, then gathers candidates from the broadphase and from nearby groups;
 * these match by bounds only, and an exact test is left to the caller. A step writes to the
 * bodies, simulates, reads them back, notes touches and trigger overlaps, and delivers those notes
 * last. The layer matrix, read once at construction, decides which pairs may meet.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Content.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/RigidBody.h"

namespace qv {
namespace {

/// Closer than this, two solids count as touching.
constexpr float kTouching = 0.01f;

// Keeps the deepest of the points that Bullet reports for one pair, with its normal turned to suit
// the probe.
struct DeepestPoint final : btCollisionWorld::ContactResultCallback {
    explicit DeepestPoint(const btCollisionObject& tested) : probe(tested) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        // Until a point is kept the bar is 0, so a gap of 0.02, a depth of -0.02, is dropped,
        // while a distance of -0.03 is kept as a depth of 0.03.
        if (depth < (deepest ? deepest->depth : 0)) return 0;
        const Vec3 towardsFirst = fromBullet(point.m_normalWorldOnB);
        // Bullet's normal points towards the first object of the pair. The probe may be either
        // one, so the normal is reversed when it is the second.
        deepest = {first->getCollisionObject() == &probe ? towardsFirst : -towardsFirst, depth};
        return 0;
    }

    const btCollisionObject& probe;
    std::optional<PhysicsWorld::Contact> deepest;
};

const btCollisionObject& objectOf(const btBroadphaseProxy* entry) {
    return *static_cast<const btCollisionObject*>(entry->m_clientObject);
}

}  // namespace

/// Collects the proxies that pass a filter.
struct PhysicsWorld::Gatherer final : btBroadphaseRayCallback {
    explicit Gatherer(const QueryFilter& wanted) : filter(wanted) {}

    // Fills in what Bullet's ray test reads from its callback; it does not work these out itself.
    // The length counts in multiples of the direction, which must therefore be a unit vector.
    void aim(const Ray& ray, float length) {
        for (int axis = 0; axis < 3; ++axis) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero: the direction (0, 0, 1) gives two of them and a 1.
            m_rayDirectionInverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = length;
    }

    bool accepts(const Collider& collider) const {
        return filter.mask.has(collider.object().layer()) && (filter.triggers || !collider.trigger) &&
               !(filter.ignore && collider.object().isWithin(*filter.ignore));
    }

    bool process(const btBroadphaseProxy* entry) override {
        ColliderProxy* proxy = ColliderProxy::of(objectOf(entry));
        // Bodies without a proxy are passed over, as there is no collider to return for them.
        if (proxy && accepts(proxy->collider())) found.push_back(proxy);
        return true;
    }

    // Only a reference, so the filter must outlive the gatherer; do not pass a temporary.
    const QueryFilter& filter;
    std::vector<ColliderProxy*> found;
};

PhysicsWorld& PhysicsWorld::instance() {
    // Never destroyed: colliders may outlive every other static.
    static PhysicsWorld& world = *new PhysicsWorld;
    return world;
}

PhysicsWorld::PhysicsWorld() {
    dynamics_.setGravity(toBullet(physics::kGravity));
    // Bullet then refreshes the bounds of active objects only, not of every object at each step.
    dynamics_.setForceUpdateAllAabbs(false);
    // With this callback set, Bullet asks needBroadphaseCollision about a pair and no longer
    // compares the filter group and mask given in add.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(this);
    readLayerMatrix();
}

void PhysicsWorld::readLayerMatrix() {
    layerMatrix_.fill(kAllLayers);
    const Data settings = Data::load(content::require("Physics", ".yaml"));
    for (const auto& [name, others] : settings.at("passThrough").entries()) {
        const int layer = readLayer(Data::scalar(name, others));
        const LayerMask passed = readLayerMask(others);
        for (int other = 0; other < kLayerCount; ++other) {
            if (!passed.has(other)) continue;
            // Both rows are cleared, which keeps the matrix symmetric: if layer 3 passes through
            // layer 5, row 3 loses 5 and row 5 loses 3. mayTouch relies on this when it looks at
            // one row only.
            layerMatrix_[layer] = layerMatrix_[layer] & ~LayerMask::of(other);
            layerMatrix_[other] = layerMatrix_[other] & ~LayerMask::of(layer);
        }
    }
}

void PhysicsWorld::add(ColliderProxy& proxy) {
    // A grouped proxy goes no further than its group, so neither the movers nor the triggers
    // include it.
    if (ColliderGroup* group = proxy.group()) {
        group->members_.push_back(&proxy);
        return;
    }
    dynamics_.addRigidBody(&proxy.native(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!proxy.native().isStaticObject()) movers_.push_back(&proxy);
    if (proxy.collider().trigger) triggers_.push_back(&proxy);
}

void PhysicsWorld::remove(ColliderProxy& proxy) {
    if (ColliderGroup* group = proxy.group()) std::erase(group->members_, &proxy);
    // The broadphase handle is null for a body that is not in Bullet's world, as with grouped
    // ones. The erasures do nothing when the proxy is not listed.
    if (proxy.native().getBroadphaseHandle()) dynamics_.removeRigidBody(&proxy.native());
    std::erase(movers_, &proxy);
    std::erase(triggers_, &proxy);
}

void PhysicsWorld::add(ColliderGroup& group) {
    groups_.push_back(&group);
}

void PhysicsWorld::remove(ColliderGroup& group) {
    std::erase(groups_, &group);
}

bool PhysicsWorld::mayTouch(const ColliderProxy& first, const ColliderProxy& second) const {
    const Collider& one = first.collider();
    const Collider& other = second.collider();
    if (first.group() || second.group() || !layersMetBy(one.object().layer()).has(other.object().layer())) return false;
    if (&one.object() == &other.object() || one.ignores(other)) return false;
    // A moving collider forms one body with the colliders beneath its object. A static one carries
    // nothing, so a loose object parented to scenery can still hit it.
    const auto carries = [](const Collider& carrier, const Collider& part) {
        return !carrier.isStatic && part.object().isWithin(carrier.object());
    };
    return !carries(one, other) && !carries(other, one);
}

bool PhysicsWorld::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    const btCollisionObject& one = objectOf(first);
    const btCollisionObject& other = objectOf(second);
    if (one.isStaticOrKinematicObject() && other.isStaticOrKinematicObject()) return false;
    const ColliderProxy* oneProxy = ColliderProxy::of(one);
    const ColliderProxy* otherProxy = ColliderProxy::of(other);
    // Triggers must not push anything, so Bullet gets no pairs for them; senseTrigger looks for
    // their overlaps instead.
    if ((oneProxy && oneProxy->collider().trigger) || (otherProxy && otherProxy->collider().trigger)) return false;
    if (oneProxy && otherProxy) return mayTouch(*oneProxy, *otherProxy);
    // At least one side has no proxy, as with a ragdoll's limbs, so only the layers in the user
    // indices can decide.
    return layersMetBy(one.getUserIndex()).has(other.getUserIndex());
}

void PhysicsWorld::followMovers(LayerMask layers) {
    for (ColliderProxy* mover : movers_) {
        if (layers.has(mover->collider().object().layer())) mover->follow();
    }
}

void PhysicsWorld::gatherGrouped(const Ray& ray, float length, float radius, Gatherer& gatherer) {
    for (const ColliderGroup* group : groups_) {
        const Vec3 center = group->object().toWorldPoint(group->center);
        // The vector from the nearest point of the ray's segment to the group's centre. The clamp
        // keeps that point between the ray's start and its end.
        const Vec3 miss = center - ray.at(std::clamp(glm::dot(center - ray.origin, ray.direction), 0.f, length));
        const float reach = group->radius + radius;
        // For a ray from the origin along x with length 10 and a centre at (12, 3, 0), the miss is
        // (2, 3, 0), squared 13. A reach of 4, squared 16, lets the group through.
        if (glm::dot(miss, miss) > reach * reach) continue;
        for (ColliderProxy* member : group->members_) {
            if (!gatherer.accepts(member->collider())) continue;
            // followMovers does not know grouped members, so their poses are brought up to date
            // here, and only once their group is near.
            member->follow();
            gatherer.found.push_back(member);
        }
    }
}

std::vector<ColliderProxy*> PhysicsWorld::along(const Ray& ray, float length, Vec3 halfSize,
                                                const QueryFilter& filter) {
    followMovers(filter.mask);
    Gatherer gatherer(filter);
    gatherer.aim(ray, length);
    broadphase_.rayTest(toBullet(ray.origin), toBullet(ray.at(length)), gatherer, toBullet(-halfSize),
                        toBullet(halfSize));
    // Half the box's diagonal is the radius of a sphere around it, so the group test may let too
    // much through but misses nothing the box could reach.
    gatherGrouped(ray, length, glm::length(halfSize), gatherer);
    return std::move(gatherer.found);
}

std::vector<ColliderProxy*> PhysicsWorld::within(const Bounds& bounds, const QueryFilter& filter) {
    followMovers(filter.mask);
    Gatherer gatherer(filter);
    broadphase_.aabbTest(toBullet(bounds.min), toBullet(bounds.max), gatherer);
    // A ray of length 0 stays at its origin whatever its direction, which makes this a plain test
    // of sphere against sphere.
    gatherGrouped({bounds.center()}, 0, glm::length(bounds.size()) / 2, gatherer);
    return std::move(gatherer.found);
}

std::optional<PhysicsWorld::Contact> PhysicsWorld::deepestContact(btCollisionShape& shape, const btTransform& pose,
                                                                  ColliderProxy& other) {
    // The probe is never added to the world; it only lends the shape a pose for this one test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    DeepestPoint result(probe);
    dynamics_.contactPairTest(&probe, &other.native(), result);
    return result.deepest;
}

void PhysicsWorld::step() {
    for (ColliderProxy* mover : movers_) mover->beforeStep();
    // With 0 substeps Bullet advances by exactly this time in a single step, and neither saves up
    // nor splits time.
    dynamics_.stepSimulation(Time::kPhysicsStep, 0);
    for (ColliderProxy* mover : movers_) mover->afterStep();

    senseCollisions();
    // The step has moved the objects, so the colliders catch up again before the triggers are
    // tested against them.
    followMovers(kAllLayers);
    for (ColliderProxy* trigger : triggers_) senseTrigger(*trigger);
    // Last, because listeners may add or remove colliders, which would change the lists that the
    // loops above run over.
    reporter_.deliver();
}

void PhysicsWorld::senseTrigger(ColliderProxy& trigger) {
    btRigidBody& volume = trigger.native();
    // The default filter leaves out triggers, so a trigger finds neither itself nor another
    // trigger.
    const QueryFilter solids;
    Gatherer gatherer(solids);
    broadphase_.aabbTest(volume.getBroadphaseHandle()->m_aabbMin, volume.getBroadphaseHandle()->m_aabbMax, gatherer);
    for (ColliderProxy* other : gatherer.found) {
        if (other->collider().isStatic || !mayTouch(trigger, *other)) continue;
        if (deepestContact(*volume.getCollisionShape(), volume.getWorldTransform(), *other)) {
            reporter_.noteOverlap(trigger.collider(), other->collider());
        }
    }
}

void PhysicsWorld::senseCollisions() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        const ColliderProxy* first = ColliderProxy::of(*manifold.getBody0());
        const ColliderProxy* second = ColliderProxy::of(*manifold.getBody1());
        for (int j = 0; first && second && j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Bullet keeps points whose surfaces are still slightly apart. One at 0.015 counts
            // only if an impulse was applied there; one at 0.005 counts regardless.
            if (point.getDistance() > kTouching && point.getAppliedImpulse() <= 0) continue;
            reporter_.noteTouch(first->collider(),
                                {second->collider(), fromBullet(point.getPositionWorldOnB()),
                                 fromBullet(point.m_normalWorldOnB), second->velocity() - first->velocity()});
            // One touch for each manifold is enough, so its further points are not reported.
            break;
        }
    }
}

}  // namespace qv
