/*
 * Copies the player's state into the parameters of an animator's graph. Lasting state such as
 * speed, pitch and stance is written afresh on each update, while attacks, reloads, jumps and
 * weapon changes are passed on as they happen through bound events. Both ways end in set(), which
 * drops whatever the graph does not name.
 */
#include "kit/movement/qx_BodyAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(qx_BodyAnimator, RigComponent) {
    fields.add("ClimbOffset", &qx_BodyAnimator::ClimbOffset)
        .add("ClimbRotationOffset", &qx_BodyAnimator::ClimbRotationOffset);
}

namespace {

/// The speed at which the walking clips match the feet.
constexpr float kStrideSpeed = 4.4f;

}  // namespace

void qx_BodyAnimator::bindEvents(qx_PlayerEventHandler& player) {
    animator_ = object().getInChildren<Animator>(Inactive::Include);
    player.Attack.started.bind(this, [this] {
        trigger("Attack");
        trigger("Fire");
    });
    player.Reload.started.bind(this, [this] { trigger("Reload"); });
    player.Jump.started.bind(this, [this] { trigger("Jump"); });
    player.Wield.bind(this, [this](int) { trigger("Wield"); });
}

void qx_BodyAnimator::onUpdate() {
    if (!animator_) return;
    const qx_PlayerEventHandler& player = Player();
    const Vec3 velocity = player.Velocity.get();
    // Only the yaw is undone, so looking up or down does not change the measured stride: 4.4 m/s
    // straight ahead gives a Forward of 1.
    const Quat facing = fromEuler({0, player.object().eulerAngles().y, 0});
    const Vec3 local = glm::inverse(facing) * velocity;
    float pitch = player.Rotation.get().x;
    // Brings the upper half of the circle below zero, so that the pitch is continuous around
    // level: 350 becomes -10.
    if (pitch > 180) pitch -= 360;
    set("Forward", local.z / kStrideSpeed);
    set("Strafe", local.x / kStrideSpeed);
    set("MoveX", local.x);
    set("MoveZ", local.z);
    set("Pitch", pitch);
    set("Grounded", player.Grounded.get() || player.Climb.active());
    set("Run", player.Run.active());
    set("Crouch", player.Crouch.active());
    set("Zoom", player.Zoom.active());
    set("Climb", player.Climb.active());
    set("Dead", player.Dead.active());
    set("Grip", static_cast<float>(gripParameter()));
}

void qx_BodyAnimator::trigger(const char* name) {
    set(name, 1);
}

/// A figure's graph takes what it has a use for; the rest is not an error.
void qx_BodyAnimator::set(const char* name, float value) {
    if (!animator_ || !animator_->graph || !indexOfName(animator_->graph->parameters, name)) return;
    animator_->setFloat(name, value);
}

int qx_BodyAnimator::gripParameter() const {
    // Without a wielded weapon the grip is 0, whatever CurrentWeaponGrip still holds.
    return Player().CurrentWeaponWielded.get() ? static_cast<int>(Player().CurrentWeaponGrip.get()) : 0;
}

}  // namespace qv
