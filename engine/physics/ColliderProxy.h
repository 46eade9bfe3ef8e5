#pragma once

#include "engine/physics/Bullet.h"
#include "engine/physics/Physics.h"

namespace qv {

class ColliderGroup;

/// A running collider as Bullet knows it. It joins the physics world when made and leaves when destroyed.
class ColliderProxy {
public:
    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();

    /// Null for what stands for no collider: a ragdoll's limb.
    static ColliderProxy* of(const btCollisionObject& object) {
        return static_cast<ColliderProxy*>(object.getUserPointer());
    }

    Collider& collider() const { return collider_; }
    btRigidBody& native() const { return *native_; }
    ColliderGroup* group() const { return group_.get(); }
    /// The rigid body that the simulation moves through this collider; null for any other collider.
    RigidBody* simulatedBody() const { return simulatedBody_.get(); }
    /// As it was when the present physics step began.
    Vec3 velocity() const { return velocity_; }

    /// Catches up with its object, if that has moved.
    void follow() {
        if (collider_.object().moveCount() != moveCount_) takePose();
    }
    void beforeStep();
    void afterStep();
    /// Makes Bullet ask again what it may collide with.
    void forgetPairs();

    /// Never true of a mesh, which has no inside.
    bool contains(Vec3 point) const;
    std::optional<RayHit> castRay(const Ray& ray, float length) const;
    /// Sweeps an unrotated shape. A surface that it is leaving or only grazing does not stop it.
    std::optional<RayHit> sweep(const btConvexShape& shape, const Ray& ray, float length) const;

private:
    void buildShape();
    void buildNative();
    void takePose();
    btTransform objectPose() const;
    std::optional<RayHit> castAtBox(const Ray& ray, float length) const;

    Collider& collider_;
    Handle<ColliderGroup> group_;
    Handle<RigidBody> simulatedBody_;
    ColliderShape geometry_;
    std::unique_ptr<btTriangleMesh> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> native_;
    Vec3 scale_ = kOne;
    Vec3 velocity_ = kZero;
    std::uint32_t moveCount_ = 0;
};

}  // namespace qv
