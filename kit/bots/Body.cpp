/*
 * Turns the agent's movement and the watched point into the figure's facing, pitch and walking
 * animation. An update reads the agent's velocity, swings the object towards the gaze, and then
 * gives the animator that velocity in the turned object's own axes. Crouching resizes the capsule,
 * which also lowers the shoulder that the gaze starts from. `collapse` ends all this by disabling
 * the component and handing the figure to the ragdoll.
 */
#include "kit/bots/Body.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ragdoll.h"
#include "kit/effects/SurfaceEffects.h"
#include "kit/events/qx_Layer.h"

namespace qv::Vireon {

QV_COMPONENT(Body, Component) {
    fields.add("turnSpeed", &Body::turnSpeed)
        .add("crouchHeight", &Body::crouchHeight)
        .add("footstepVolume", &Body::footstepVolume);
}

namespace {

constexpr float kSlowestFacedSpeed = 0.5f;
constexpr float kShoulderShare = 0.8f;
constexpr float kPitchEasing = 10;
constexpr float kGroundProbe = 0.4f;

}  // namespace

void Body::onWake() {
    animator_ = object().require<Animator>();
    agent_ = object().require<NavAgent>();
    capsule_ = object().require<CapsuleCollider>();
    standingHeight_ = capsule_->height;
    animator_->addListener(this, [this](const ClipEvent& event) {
        if (event.name == "onStep" && !crouching_) playFootstep();
    });
}

void Body::playFootstep() const {
    // Starts 0.4 above the feet and reaches 0.4 below them, so a slightly sunk or lifted figure
    // still finds its ground; with none there the step is silent.
    const auto ground =
        physics::castRay({object().position() + kUp * kGroundProbe, -kUp}, 2 * kGroundProbe, qx_Layer::Scenery);
    if (ground) SurfaceEffects::footstep(ground->collider->surface, object(), footstepVolume);
}

float Body::angleTo(Vec3 point) const {
    return std::abs(angleDelta(yawOf(object().forward()), yawOf(point - object().position())));
}

void Body::setCrouching(bool crouching) {
    if (std::exchange(crouching_, crouching) == crouching) return;
    animator_->setBool("Crouch", crouching);
    capsule_->height = crouching ? crouchHeight : standingHeight_;
    // The origin is at the feet, so the centre must follow the height (0.625 for 1.25), or the
    // shortened capsule would hang above the ground.
    capsule_->center = kUp * (capsule_->height / 2);
    capsule_->reshape();
}

void Body::showShot() {
    animator_->setTrigger("Fire");
}

void Body::showReload() {
    animator_->setTrigger("Reload");
}

void Body::collapse(Vec3 impulse, Vec3 point) {
    setEnabled(false);
    animator_->setEnabled(false);
    for (Collider* collider : object().getAllInChildren<Collider>()) collider->setEnabled(false);
    Ragdoll& ragdoll = object().require<Ragdoll>();
    ragdoll.goLimp(agent_->velocity() / 2.f);
    ragdoll.push(impulse, point);
}

void Body::onUpdate() {
    const Vec3 velocity = agent_->velocity();
    const Vec3 shoulder = object().position() + kUp * (capsule_->height * kShoulderShare);
    // With a watched point this is an offset, otherwise a velocity, so the limit of 0.5 below is a
    // distance in one case and a speed in the other.
    const Vec3 gaze = watched_ ? *watched_ - shoulder : velocity;
    if (glm::length(flattened(gaze)) > kSlowestFacedSpeed) {
        object().setRotation(
            turnTowards(object().rotation(), lookRotation(flattened(gaze)), turnSpeed * Time::delta()));
    }
    // Looking up gives a negative pitch: a gaze that rises as much as it goes forward has a
    // normalized height of 0.71 and yields -45 degrees.
    const float wantedPitch = -glm::degrees(std::asin(normalized(gaze).y));
    pitch_ = blend(pitch_, wantedPitch, approach(kPitchEasing, Time::delta()));

    const Vec3 stride = glm::inverse(object().rotation()) * velocity;
    animator_->setFloat("MoveX", stride.x);
    animator_->setFloat("MoveZ", stride.z);
    animator_->setFloat("Pitch", pitch_);
}

}  // namespace qv::Vireon
