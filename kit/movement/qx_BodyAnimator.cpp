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
    player.Attack.started.bind(this, [this] { trigger("Attack"); });
    player.Reload.started.bind(this, [this] { trigger("Reload"); });
    player.Jump.started.bind(this, [this] { trigger("Jump"); });
    player.Wield.bind(this, [this](int) { trigger("Wield"); });
}

void qx_BodyAnimator::onUpdate() {
    if (!animator_) return;
    const qx_PlayerEventHandler& player = Player();
    const Vec3 velocity = player.Velocity.get();
    const Quat facing = fromEuler({0, player.object().eulerAngles().y, 0});
    const Vec3 local = glm::inverse(facing) * velocity;
    Animator& animator = *animator_;
    animator.setFloat("Forward", local.z / kStrideSpeed);
    animator.setFloat("Strafe", local.x / kStrideSpeed);
    float pitch = player.Rotation.get().x;
    if (pitch > 180) pitch -= 360;
    animator.setFloat("Pitch", pitch);
    animator.setBool("Grounded", player.Grounded.get() || player.Climb.active());
    animator.setBool("Run", player.Run.active());
    animator.setBool("Crouch", player.Crouch.active());
    animator.setBool("Zoom", player.Zoom.active());
    animator.setBool("Climb", player.Climb.active());
    animator.setBool("Dead", player.Dead.active());
    animator.setInteger("Grip", gripParameter());
}

void qx_BodyAnimator::trigger(const char* name) {
    if (animator_) animator_->setTrigger(name);
}

int qx_BodyAnimator::gripParameter() const {
    return Player().CurrentWeaponWielded.get() ? static_cast<int>(Player().CurrentWeaponGrip.get()) : 0;
}

}  // namespace qv
