#pragma once

#include "engine/core/SceneObject.h"

class btRigidBody;

namespace qv {

/// Hands its object over to the simulation, in the shape of the first solid collider on that object. Setting the
/// object's pose places the body. The fields are read when it begins running.
class RigidBody : public Component {
public:
    /// In kilograms.
    float mass = 1;
    /// The shares of speed and of spin that are lost in a second.
    float damping = 0;
    float spinDamping = 0.1f;
    float friction = 0.6f;
    float bounce = 0;
    bool gravity = true;
    /// Keeps it from turning.
    bool upright = false;

    /// A kinematic body is moved by code only, and shoves the others aside.
    bool kinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);

    /// An impulse in newton seconds, through the centre or at a point of the world.
    void push(Vec3 impulse);
    void push(Vec3 impulse, Vec3 point);

    void onEnable() override { reshapeColliders(); }
    void onDisable() override { reshapeColliders(); }

private:
    friend class ColliderProxy;
    friend struct RigidBodyFields;

    void reshapeColliders();
    void describeTo(btRigidBody& native) const;
    void writeTo(btRigidBody& native);
    void readFrom(const btRigidBody& native);

    bool kinematic_ = false;
    bool disturbed_ = false;
    Vec3 velocity_ = kZero;
    /// In radians a second.
    Vec3 spin_ = kZero;
    /// Of the pushes since the last step: their sum, and their turning effect about the object's origin.
    Vec3 leveredImpulse_ = kZero;
    Vec3 angularImpulse_ = kZero;
};

}  // namespace qv
