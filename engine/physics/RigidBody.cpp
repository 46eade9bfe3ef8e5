/*
 * Holds a body's velocity and spin between steps and exchanges them with Bullet. Setters and
 * pushes change only the values here and mark them as disturbed; writeTo passes them on and clears
 * the mark, and readFrom takes the simulated values back. What describeTo sets, such as friction
 * and damping, is not sent again by writeTo.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/Bullet.h"
#include "engine/physics/Collider.h"

namespace qv {

// A friend of RigidBody, which lets the field list below name a private member.
struct RigidBodyFields {
    static constexpr auto kKinematic = &RigidBody::kinematic_;
};

QV_COMPONENT(RigidBody, Component) {
    fields.add("mass", &RigidBody::mass)
        .add("damping", &RigidBody::damping)
        .add("spinDamping", &RigidBody::spinDamping)
        .add("friction", &RigidBody::friction)
        .add("bounce", &RigidBody::bounce)
        .add("gravity", &RigidBody::gravity)
        .add("upright", &RigidBody::upright)
        .add("kinematic", RigidBodyFields::kKinematic);
}

namespace {

/// Bullet's own thresholds stop a ball that is still plainly rolling.
constexpr float kRestingSpeed = 0.15f;
constexpr float kRestingSpin = 0.5f;

}  // namespace

void RigidBody::setKinematic(bool kinematic) {
    if (std::exchange(kinematic_, kinematic) == kinematic) return;
    // The old motion must not carry over into the other mode.
    velocity_ = spin_ = kZero;
    reshapeColliders();
}

void RigidBody::setVelocity(Vec3 velocity) {
    // A single NaN or infinity would spread through the simulation, so such a velocity is dropped
    // and the old one stays.
    if (kinematic_ || !isFinite(velocity)) return;
    velocity_ = velocity;
    disturbed_ = true;
}

void RigidBody::push(Vec3 impulse) {
    // An impulse of 10 on 2 kg adds 5 metres a second.
    setVelocity(velocity_ + impulse / mass);
}

void RigidBody::push(Vec3 impulse, Vec3 point) {
    if (kinematic_ || !isFinite(impulse + point)) return;
    push(impulse);
    leveredImpulse_ += impulse;
    // The turning effect is taken about the object's origin, as the centre of mass is known only
    // to the native body; writeTo makes up the difference.
    angularImpulse_ += glm::cross(point - object().position(), impulse);
}

void RigidBody::reshapeColliders() {
    for (Collider* collider : object().getAll<Collider>()) collider->reshape();
}

void RigidBody::describeTo(btRigidBody& native) const {
    native.setDamping(damping, spinDamping);
    native.setFriction(friction);
    native.setRestitution(bounce);
    native.setSleepingThresholds(kRestingSpeed, kRestingSpin);
    if (upright) native.setAngularFactor(0);
    if (!gravity) native.setFlags(native.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    native.setLinearVelocity(toBullet(velocity_));
    native.setAngularVelocity(toBullet(spin_));
}

void RigidBody::writeTo(btRigidBody& native) {
    if (!std::exchange(disturbed_, false)) return;
    const Vec3 toCenter = fromBullet(native.getCenterOfMassPosition()) - object().position();
    native.setLinearVelocity(toBullet(velocity_));
    native.setAngularVelocity(toBullet(spin_));
    // Moves the turning effect from the origin to the centre of mass. With the centre 1 above the
    // origin, a push of (5, 0, 0) at the centre gave (0, 0, -5); the cross product is the same, so
    // no spin remains.
    native.applyTorqueImpulse(toBullet(angularImpulse_ - glm::cross(toCenter, leveredImpulse_)));
    // Setting a velocity does not wake a sleeping body.
    native.activate();
    leveredImpulse_ = angularImpulse_ = kZero;
}

void RigidBody::readFrom(const btRigidBody& native) {
    velocity_ = fromBullet(native.getLinearVelocity());
    spin_ = fromBullet(native.getAngularVelocity());
}

}  // namespace qv
