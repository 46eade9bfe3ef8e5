#include "game/player/qx_PlayerClimbFixes.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/qx_FPInput.h"
#include "kit/movement/qx_BodyAnimator.h"
#include "kit/movement/qx_Climb.h"

namespace qv {

QV_COMPONENT(qx_PlayerClimbFixes, RigComponent) {}

namespace {

/// How far from the player a ladder is looked for when the climb begins.
constexpr float kClimbableReach = 5;
/// A climber who is hurt lets go this much later.
constexpr float kLetGoSeconds = 0.1f;
/// A climber who rose or sank less than this in a frame is hanging still, and the climbing clip runs down.
constexpr float kStillHeight = 0.01f;
constexpr float kRunDownPerSecond = 50;
constexpr float kMostRunDown = 0.99f;

}  // namespace

void qx_PlayerClimbFixes::bindEvents(qx_PlayerEventHandler& player) {
    player.Climb.started.bind(this, &qx_PlayerClimbFixes::OnStart_Climb);
    player.Climb.stopped.bind(this, &qx_PlayerClimbFixes::OnStop_Climb);
}

/// A figure of its own beneath the rig; one that is the rig itself is not moved about.
qx_BodyAnimator* qx_PlayerClimbFixes::figure() const {
    qx_BodyAnimator* body = Player().object().getInChildren<qx_BodyAnimator>();
    return body && &body->object() != &Player().object() ? body : nullptr;
}

qx_FPInput* qx_PlayerClimbFixes::input() const {
    return Player().IsLocal() ? Player().object().get<qx_FPInput>() : nullptr;
}

/// The clips that the body animator plays; a rig without a figure has none.
Animator* qx_PlayerClimbFixes::animator() const {
    const qx_BodyAnimator* body = Player().object().getInChildren<qx_BodyAnimator>();
    return body ? body->object().getInChildren<Animator>() : nullptr;
}

void qx_PlayerClimbFixes::OnStart_Climb() {
    m_LastHealth = Player().Health.get();
    m_LastYPos = object().position().y;
    if (qx_FPInput* look = input()) {
        m_MouseSensBak = look->MouseLookSensitivity.x;
        look->MouseLookSensitivity.x = 0;
    }
    StoreClimbableInfo();
}

void qx_PlayerClimbFixes::StoreClimbableInfo() {
    m_HasClimbable = false;
    const QueryFilter filter = QueryFilter().withTriggers().without(&Player().object());
    for (Collider* collider : physics::overlapSphere(Player().Position.get(), kClimbableReach, filter)) {
        const qx_Climb* climb = collider->object().getInChildren<qx_Climb>(Inactive::Include);
        if (!climb || !climb->object().parent()) continue;
        m_ForcedYaw = climb->object().parent()->eulerAngles().y;
        m_HasClimbable = true;
        return;
    }
}

/// On the ladder the view keeps its pitch but not its own yaw, the figure takes its climbing pose, and a hurt
/// climber loses hold.
void qx_PlayerClimbFixes::onLateUpdate() {
    qx_PlayerEventHandler& player = Player();
    Animator* clips = animator();
    if (!player.Climb.active()) {
        if (clips && clips->speed() != 1) clips->setSpeed(1);
        return;
    }
    if (qx_FPInput* look = input()) {
        look->MouseLookSensitivity.x = 0;
        if (m_HasClimbable) player.Rotation.set({player.Rotation.get().x, m_ForcedYaw});
    } else if (m_HasClimbable) {
        player.object().setEulerAngles({player.object().eulerAngles().x, m_ForcedYaw, 0});
    }
    if (qx_BodyAnimator* body = figure()) {
        body->object().setLocalPosition(body->ClimbOffset);
        body->object().setLocalEulerAngles(body->ClimbRotationOffset);
    }
    const float height = object().position().y;
    if (clips) {
        const bool still = std::abs(std::abs(m_LastYPos) - std::abs(height)) < kStillHeight;
        clips->setSpeed(still ? clips->speed() * std::min(Time::delta() * kRunDownPerSecond, kMostRunDown) : 1);
    }
    m_LastYPos = height;
    const float health = player.Health.get();
    if (health < m_LastHealth && !letGo_.active()) {
        letGo_.schedule(kLetGoSeconds, this, [this] { Player().Climb.TryStop(); });
    }
    m_LastHealth = health;
}

void qx_PlayerClimbFixes::OnStop_Climb() {
    letGo_.cancel();
    if (qx_BodyAnimator* body = figure()) body->object().setLocalPosition(kZero);
    if (qx_FPInput* look = input()) look->MouseLookSensitivity.x = m_MouseSensBak;
    m_HasClimbable = false;
}

}  // namespace qv
