/*
 * Takes hits off a bot's health and sorts them into those it survives, which go to its Brain, and
 * the one that kills it. Death switches the component off, and the check at the top of Damage()
 * then turns later hits away.
 */
#include "kit/bots/Vitality.h"

#include "engine/core/Fields.h"
#include "kit/bots/Body.h"
#include "kit/bots/Brain.h"

namespace qv::Vireon {

QV_COMPONENT(Vitality, Component) {
    fields.add("health", &Vitality::health);
}

namespace {

/// In newton seconds.
constexpr float kBulletShove = 70;
constexpr float kBlastShove = 320;
constexpr float kBlastLift = 0.7f;

Vec3 shoveOf(const qx_DamageInfo& hit, Vec3 point) {
    // A hit without a source has no direction, so a bullet then gives no shove and an explosion
    // only lifts.
    const Vec3 away = hit.Source ? normalized(flattened(point - hit.Source->position())) : kZero;
    return hit.Type == DamageType::Explosion ? (away + kUp * kBlastLift) * kBlastShove : away * kBulletShove;
}

}  // namespace

void Vitality::onWake() {
    myTargetScript = object().get<Combatant>();
    myAIBaseScript = object().get<Brain>();
}

void Vitality::Damage(const qx_DamageInfo& hit) {
    if (!enabled() || !myTargetScript) return;
    health = std::max(health - hit.Damage, Tenths{});
    if (health <= 0) {
        DeathCheck(hit);
    } else if (myAIBaseScript) {
        myAIBaseScript->noticeHit(hit.OriginalSource.get(), health);
    }
}

void Vitality::DeathCheck(const qx_DamageInfo& hit) {
    // Comes first, so that a hit arriving while the body collapses cannot kill the bot again.
    setEnabled(false);
    if (Body* body = object().get<Body>()) body->collapse(shoveOf(hit, lastHitPoint), lastHitPoint);
    if (myAIBaseScript) myAIBaseScript->KillAI(&hit);
}

}  // namespace qv::Vireon
