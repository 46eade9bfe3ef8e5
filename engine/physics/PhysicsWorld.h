#pragma once

#include <array>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactReporter.h"

namespace qv {

/// The one Bullet world, and what is in it. For the sources of this folder only; others use `Physics.h`.
///
/// A Bullet object's user index is its layer. Moving colliders catch up with their objects before each step and before
/// a query that could find them; grouped ones stay out of Bullet's world altogether.
class PhysicsWorld final : private btOverlapFilterCallback {
public:
    struct Contact {
        /// The way out for the shape that was tested.
        Vec3 normal;
        float depth;
    };

    static PhysicsWorld& instance();

    btDiscreteDynamicsWorld& dynamics() { return dynamics_; }

    void add(ColliderProxy& proxy);
    void remove(ColliderProxy& proxy);
    void add(ColliderGroup& group);
    void remove(ColliderGroup& group);

    LayerMask layersMetBy(int layer) const { return layerMatrix_[layer]; }
    /// Whether their layers meet, they are not parts of one body, and neither ignores the other.
    bool mayTouch(const ColliderProxy& first, const ColliderProxy& second) const;

    /// The colliders whose bounds a box, moved along a ray, may touch.
    std::vector<ColliderProxy*> along(const Ray& ray, float length, Vec3 halfSize, const QueryFilter& filter);
    std::vector<ColliderProxy*> within(const Bounds& bounds, const QueryFilter& filter);
    std::optional<Contact> deepestContact(btCollisionShape& shape, const btTransform& pose, ColliderProxy& other);

    void step();

private:
    struct Gatherer;

    PhysicsWorld();

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
    void readLayerMatrix();
    void followMovers(LayerMask layers);
    void gatherGrouped(const Ray& ray, float length, float radius, Gatherer& gatherer);
    void senseTrigger(ColliderProxy& trigger);
    void senseCollisions();

    /// Pools of a quarter of Bullet's own size, which take from the heap once they are used up.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo sizes;
        sizes.m_defaultMaxPersistentManifoldPoolSize = 1024;
        sizes.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return sizes;
    }

    btDefaultCollisionConfiguration configuration_{poolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};

    std::array<LayerMask, kLayerCount> layerMatrix_;
    std::vector<ColliderProxy*> movers_;
    std::vector<ColliderProxy*> triggers_;
    std::vector<ColliderGroup*> groups_;
    ContactReporter reporter_;
};

}  // namespace qv
