/*
 * Builds the Bullet shape and body for one collider, keeps body and object in the same place, and
 * tests rays and sweeps against that body alone. For a simulated body the pose flows from Bullet
 * to the object after a step; for others it flows only from the object to Bullet. Move counts tell
 * whether the object was moved from outside since the last exchange. The queries use the pose that
 * Bullet holds, so follow() has to come first after a move.
 */
#include "engine/physics/ColliderProxy.h"

#include "engine/physics/ColliderGroup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace qv {
namespace {

using Kind = ColliderShape::Kind;

/// Bullet rounds corners by its margin, 4 cm unless told otherwise.
constexpr float kMargin = 0.005f;
// 1 cm, so that even a flat collider has room for the margin inside its box.
constexpr float kSmallestHalfSize = 2 * kMargin;
// A scale going from 1 to 1.005 on one axis keeps its shape; 1.02 rebuilds it.
constexpr float kNoticeableRescale = 0.01f;
/// The cosine below which a sweep merely grazes a surface.
constexpr float kGrazing = 1e-3f;
constexpr float kGroundFriction = 1;

/// The body that this collider gives its shape to: it is the first solid one on that body's object.
RigidBody* bodyShapedBy(const Collider& collider) {
    RigidBody* body = collider.object().get<RigidBody>();
    if (!body || !body->running() || body->kinematic()) return nullptr;
    // A second solid on the same object gets null and becomes a body of its own, which follows the
    // object.
    for (const Collider* candidate : collider.object().getAll<Collider>()) {
        if (!candidate->trigger) return candidate == &collider ? body : nullptr;
    }
    return nullptr;
}

// Keeps the nearest hit among surfaces that face the sweep. Falling straight onto a floor gives a
// cosine of -1 and counts; sliding along that floor gives 0 and does not, so a shape resting on a
// surface can still move along or off it.
struct NearestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override {
        const btMatrix3x3& basis = result.m_hitCollisionObject->getWorldTransform().getBasis();
        const btVector3 normal = inWorld ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
        // Returning the fraction unchanged lets the search go on as if this surface had not been
        // met.
        if (normal.dot((m_convexToWorld - m_convexFromWorld).normalized()) > -kGrazing) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, inWorld);
    }
};

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider) : collider_(collider), simulatedBody_(bodyShapedBy(collider)) {
    const SceneObject* parent = collider.object().parent();
    // The search starts at the parent, so a group on the collider's own object does not claim it.
    if (parent && !collider.trigger && !simulatedBody_) group_ = parent->getInParents<ColliderGroup>();
    buildShape();
    buildNative();
    moveCount_ = collider.object().moveCount();
    // Joins last, when shape, body and group are all in place.
    PhysicsWorld::instance().add(*this);
}

ColliderProxy::~ColliderProxy() {
    PhysicsWorld::instance().remove(*this);
}

void ColliderProxy::buildShape() {
    scale_ = collider_.object().worldScale();
    geometry_ = collider_.shape();
    geometry_.halfSize = glm::max(geometry_.halfSize, kSmallestHalfSize);
    // The corners serve only to build the shape, so they are taken out rather than kept in
    // geometry_.
    const std::vector<Vec3> corners = std::exchange(geometry_.triangles, {});
    const Vec3 half = geometry_.halfSize;

    if (geometry_.kind == Kind::Sphere) {
        shape_ = std::make_unique<btSphereShape>(half.x);
    } else if (geometry_.kind == Kind::Capsule) {
        // Bullet wants the distance between the centres of the two caps: half sizes of 0.3 and 0.9
        // give 1.2, and the caps bring the height to 1.8.
        shape_ = std::make_unique<btCapsuleShape>(half.x, 2 * (half.y - half.x));
    } else if (corners.empty()) {
        shape_ = std::make_unique<btBoxShape>(toBullet(half));
        shape_->setMargin(kMargin);
    } else if (simulatedBody_) {
        // Bullet's triangle mesh shape cannot be used for a body that forces move, so that one
        // gets a hull, which copies the corners.
        shape_ = std::make_unique<btConvexHullShape>(&corners[0].x, corners.size(), sizeof(Vec3));
        shape_->setMargin(kMargin);
    } else {
        // The shape only points to the triangles, so mesh_ has to outlive it.
        mesh_ = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            mesh_->addTriangle(toBullet(corners[i]), toBullet(corners[i + 1]), toBullet(corners[i + 2]));
        }
        shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    }
}

void ColliderProxy::buildNative() {
    const RigidBody* body = simulatedBody();
    // A mass of 0 tells Bullet that no force moves the body. There is no motion state; poses are
    // passed by hand in takePose() and afterStep().
    btRigidBody::btRigidBodyConstructionInfo info(body ? body->mass : 0, nullptr, shape_.get());
    info.m_startWorldTransform = objectPose();
    // Bullet multiplies both sides' values, so these leave the matter to the moving body.
    info.m_friction = kGroundFriction;
    info.m_restitution = 1;
    if (body) shape_->calculateLocalInertia(body->mass, info.m_localInertia);

    native_ = std::make_unique<btRigidBody>(info);
    native_->setUserPointer(this);
    native_->setUserIndex(collider_.object().layer());
    if (body) {
        body->describeTo(*native_);
        const float thinnest = std::min({geometry_.halfSize.x, geometry_.halfSize.y, geometry_.halfSize.z});
        // With a thinnest half size of 0.05, a step of more than 0.05 makes Bullet sweep a sphere
        // of radius 0.025 along the way, so that a fast body does not skip through a wall.
        native_->setCcdMotionThreshold(thinnest);
        native_->setCcdSweptSphereRadius(thinnest / 2);
    } else if (!collider_.isStatic) {
        // Replaces the static flag that the zero mass has set, as this body moves with its object.
        native_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    }
}

btTransform ColliderProxy::objectPose() const {
    const SceneObject& object = collider_.object();
    const Quat rotation = object.rotation();
    // Bullet's origin is the shape's centre, not the object's: an unrotated object at height 3
    // with its centre at 1 has its body at 4. afterStep() takes the same offset off again.
    return toBullet(object.position() + rotation * geometry_.center, rotation);
}

void ColliderProxy::takePose() {
    const SceneObject& object = collider_.object();
    moveCount_ = object.moveCount();
    const bool rescaled = glm::distance(object.worldScale(), scale_) > kNoticeableRescale;
    if (rescaled) {
        // Holds the old shape until the body has the new one, and then frees it before the mesh it
        // points to.
        const auto retired = std::pair{std::move(mesh_), std::move(shape_)};
        buildShape();
        native_->setCollisionShape(shape_.get());
    }
    native_->setWorldTransform(objectPose());
    // Bullet keeps a second pose for interpolation, which would otherwise stay where the body was
    // before the move.
    if (simulatedBody_) native_->setInterpolationWorldTransform(native_->getWorldTransform());
    // Pairs found for the old shape or layer may no longer hold.
    if (rescaled || native_->getUserIndex() != object.layer()) {
        native_->setUserIndex(object.layer());
        forgetPairs();
    }
    // Without a handle the body is not in Bullet's world, and there is no box to update.
    if (!native_->getBroadphaseHandle()) return;
    native_->activate(true);
    PhysicsWorld::instance().dynamics().updateSingleAabb(native_.get());
}

void ColliderProxy::beforeStep() {
    follow();
    if (simulatedBody_) simulatedBody_->writeTo(*native_);
    // Read after the body's own values are written and before the solver changes them, so it is
    // the speed before any impact.
    velocity_ = fromBullet(native_->getLinearVelocity());
}

void ColliderProxy::afterStep() {
    if (!simulatedBody_) return;
    simulatedBody_->readFrom(*native_);
    // A sleeping body has not moved, so its object is left alone.
    if (!native_->isActive()) return;
    const Quat rotation = fromBullet(native_->getOrientation());
    const Vec3 center = fromBullet(native_->getCenterOfMassPosition());
    collider_.object().setPose(center - rotation * geometry_.center, rotation);
    // Counts this move as known; otherwise the next follow() would take it for a move from outside
    // and wake the body.
    moveCount_ = collider_.object().moveCount();
    PhysicsWorld::instance().dynamics().updateSingleAabb(native_.get());
}

void ColliderProxy::forgetPairs() {
    PhysicsWorld::instance().dynamics().refreshBroadphaseProxy(native_.get());
}

bool ColliderProxy::contains(Vec3 point) const {
    if (geometry_.kind == Kind::Mesh) return false;
    const Vec3 half = geometry_.halfSize;
    const Vec3 local = fromBullet(native_->getWorldTransform().invXform(toBullet(point)));
    if (geometry_.kind == Kind::Box) return Bounds{-half, half}.contains(local);
    // Inside means within the radius of the spine. With half sizes of 0.3 and 0.9 the spine
    // reaches 0.6 up and down, so a point at 0.8 on the axis is 0.2 from it and inside. Equal half
    // sizes, as in a sphere, shrink the spine to a point.
    const float spine = half.y - half.x;
    return glm::distance(local, Vec3(0, std::clamp(local.y, -spine, spine), 0)) <= half.x;
}

std::optional<RayHit> ColliderProxy::castRay(const Ray& ray, float length) const {
    if (geometry_.kind == Kind::Box) return castAtBox(ray, length);

    // Only the stretch that passes the collider is cast, which is quicker and keeps its precision.
    const float reach = glm::length(geometry_.halfSize) + kMargin;
    const Vec3 toCenter = fromBullet(native_->getWorldTransform().getOrigin()) - ray.origin;
    const float abreast = glm::dot(toCenter, ray.direction);
    const float start = std::max(0.f, abreast - reach);
    // For a collider 50 m ahead with a reach of 1, only 49 to 51 m is cast. The hit fraction
    // counts from there, so 0.5 means 50 m. This needs a ray of unit direction.
    const float end = std::min(length, abreast + reach);
    if (start >= end || glm::distance(toCenter, ray.direction * abreast) > reach) return std::nullopt;

    const btTransform from = toBullet(ray.at(start), kNoRotation);
    const btTransform to = toBullet(ray.at(end), kNoRotation);
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, native_.get(), shape_.get(), native_->getWorldTransform(), result);
    if (!result.hasHit()) return std::nullopt;
    const float distance = blend(start, end, result.m_closestHitFraction);
    return RayHit{&collider_, ray.at(distance), normalized(fromBullet(result.m_hitNormalWorld)), distance};
}

/// Bullet's general ray test is off by centimetres on a box the size of a floor; its slab test is exact.
std::optional<RayHit> ColliderProxy::castAtBox(const Ray& ray, float length) const {
    const btTransform& pose = native_->getWorldTransform();
    const btVector3 half = toBullet(geometry_.halfSize);
    // Goes in as the farthest fraction allowed and comes out as that of the hit.
    btScalar fraction = 1;
    btVector3 inward;
    const btVector3 from = pose.invXform(toBullet(ray.origin));
    const btVector3 to = pose.invXform(toBullet(ray.at(length)));
    if (!btRayAabb(from, to, -half, half, fraction, inward)) return std::nullopt;
    const float distance = fraction * length;
    // The slab test's normal points into the box. A ray that starts inside enters no face and has
    // no normal to give; nearestAlong() skips such colliders beforehand.
    return RayHit{&collider_, ray.at(distance), fromBullet(pose.getBasis() * -inward), distance};
}

std::optional<RayHit> ColliderProxy::sweep(const btConvexShape& shape, const Ray& ray, float length) const {
    const btTransform from = toBullet(ray.origin, kNoRotation);
    const btTransform to = toBullet(ray.at(length), kNoRotation);
    // Compares the ends, not the length, since a tiny length can vanish in rounding; without a
    // direction NearestSweep could not judge a surface.
    if (from.getOrigin() == to.getOrigin()) return std::nullopt;
    NearestSweep result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&shape, from, to, native_.get(), shape_.get(), native_->getWorldTransform(),
                                        result, 0);
    if (!result.hasHit()) return std::nullopt;
    // The distance is how far the shape's centre travels, while the point lies on the surface: a
    // sphere of radius 0.5 falling from 3 m onto a floor at 0 gives 2.5.
    return RayHit{&collider_, fromBullet(result.m_hitPointWorld), normalized(fromBullet(result.m_hitNormalWorld)),
                  result.m_closestHitFraction * length};
}

}  // namespace qv
