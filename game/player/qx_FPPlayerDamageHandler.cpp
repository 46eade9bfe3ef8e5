/*
 * Adds the local player's feedback to the base damage handling: a display flash, blood over the
 * view and a jolt of the head. Damage lets the base class act first, then sends its signals
 * through the event handler found among the parents, and does nothing more without one. Die and
 * Reset form a pair around gameplay input, which the first takes away and the second gives back.
 */
#include "game/player/qx_FPPlayerDamageHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/battle/BattleMgr.h"
#include "game/player/qx_PainHUD.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

QV_COMPONENT(qx_FPPlayerDamageHandler, qx_PlayerDamageHandler) {
    fields.add("CameraShakeFactor", &qx_FPPlayerDamageHandler::CameraShakeFactor);
}

namespace {

/// A source within this many degrees of the view jolts it less, the closer it lies to the middle.
constexpr float kFullJoltAngle = 30;
// Close to 1/30, so the share climbs to 0.99 at 30 degrees and meets the full jolt beyond it
// almost without a step.
constexpr float kJoltPerDegree = 0.033f;
/// Blood runs over the view at most this often, for so long and so thick.
constexpr double kBloodHitInterval = 0.4;
constexpr float kBloodHitSeconds = 2;
constexpr float kBloodHitStrength = 0.5f;

}  // namespace

qx_FPPlayerEventHandler* qx_FPPlayerDamageHandler::FPPlayer() const {
    return object().getInParents<qx_FPPlayerEventHandler>();
}

float qx_FPPlayerDamageHandler::angleTo(const SceneObject& source) const {
    const qx_FPPlayerEventHandler* player = FPPlayer();
    const Vec3 look = player ? player->CameraLookDirection.get() : object().forward();
    const Vec3 toSource = source.position() - object().position();
    const float lookYaw = std::atan2(look.x, look.z);
    const float sourceYaw = std::atan2(toSource.x, toSource.z);
    // The difference of two yaws can pass half a turn: a view at 170 and a source at -170 give
    // -340, which wraps to 20, a source slightly to the right.
    float degrees = glm::degrees(sourceYaw - lookYaw);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

void qx_FPPlayerDamageHandler::Damage(const qx_DamageInfo& hit) {
    qx_PlayerDamageHandler::Damage(hit);
    qx_FPPlayerEventHandler* player = FPPlayer();
    if (!player) return;
    player->HUDDamageFlash.send(hit);
    // Spawn protection turns the hit away, so it neither bloodies the view nor jolts the head.
    if (!BattleMgr::getInstance().isZombieMode() || isProtected()) return;
    // The initial hitTime of -1 lets the first hit of a game through even at time zero.
    if (Time::now() - hitTime > kBloodHitInterval) {
        hitTime = Time::now();
        if (auto* pain = player->object().getInChildren<qx_PainHUD>())
            pain->playBloodHit(kBloodHitSeconds, kBloodHitStrength);
    }

    const float amount = hit.Damage.value() * CameraShakeFactor;
    if (const SceneObject* source = hit.Source.get(); source && source != &object().root()) {
        const float angle = angleTo(*source);
        // A hit of 20 from 10 degrees to the right, at a shake factor of 1, has a share of 0.33
        // and sends -6.6; a source dead ahead sends no jolt.
        const float share = std::abs(angle) > kFullJoltAngle ? 1 : std::abs(angle) * kJoltPerDegree;
        player->HeadImpact.send(angle < 0 ? amount * share : -amount * share);
    } else {
        // Without a source, or when the player's own root is the source, there is no direction to
        // use, so the side is drawn at random at full strength.
        player->HeadImpact.send(rng().unit() < 0.5f ? amount : -amount);
    }
}

void qx_FPPlayerDamageHandler::Die() {
    BattleMgr& battle = BattleMgr::getInstance();
    battle.throwerCount = 0;
    battle.jumpTime = 0;
    qx_PlayerDamageHandler::Die();
    if (running())
        if (qx_FPPlayerEventHandler* player = FPPlayer()) player->InputAllowGameplay.set(false);
}

void qx_FPPlayerDamageHandler::Reset() {
    qx_PlayerDamageHandler::Reset();
    if (qx_FPPlayerEventHandler* player = FPPlayer()) player->InputAllowGameplay.set(true);
}

}  // namespace qv
