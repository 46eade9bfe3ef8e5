#pragma once

#include "engine/core/Math.h"

/// A running component that also derives from one of these hears of the contacts of its object's colliders, and of
/// those beneath it that have no listener nearer to them. Both sides are told, after the physics step.
namespace qv {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;

    virtual void onTriggerEnter(Collider& /*other*/) {}
    /// In every step after the first.
    virtual void onTriggerStay(Collider& /*other*/) {}
    /// Also when one of the two was switched off, but not when it was destroyed.
    virtual void onTriggerExit(Collider& /*other*/) {}
};

/// The first touch of two solids, at least one of which is a moving rigid body.
struct Collision {
    Collider& other;
    Vec3 point;
    /// Away from the other.
    Vec3 normal;
    /// The other's velocity less the listener's, just before they met.
    Vec3 relativeVelocity;
};

class CollisionListener {
public:
    virtual ~CollisionListener() = default;

    virtual void onCollision(const Collision& collision) = 0;
};

}  // namespace qv
