#include "game/player/qx_Bullet.h"

#include "engine/core/Fields.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/foundation/Main.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/bots/Combatant.h"
#include "kit/bots/HitBox.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(qx_Bullet, HitscanBullet) {
    fields.add("Damage", &qx_Bullet::Damage);
}

namespace {

/// A hit this close to the top of a body is on the head, which takes so many times the damage.
constexpr float kHeadDepth = 0.3f;
constexpr float kHeadshotFactor = 3;
constexpr float kHeadshotEffectSeconds = 6;

/// The height of the last body that was judged; a body whose height is unknown is judged by it.
float lastTargetHeight = 2;

Vireon::Combatant* combatantOf(SceneObject* source) {
    if (!source) return nullptr;
    auto* combatant = source->getInParents<Vireon::Combatant>();
    return combatant ? combatant : source->root().getInChildren<Vireon::Combatant>(Inactive::Include);
}

void showHeadshotEffect(const RayHit& hit) {
    if (!Main::isPC() || !SceneController::instance || !SceneController::instance->headshotEffect) return;
    instantiate(*SceneController::instance->headshotEffect, hit.point, hit.object().rotation())
        .destroy(kHeadshotEffectSeconds);
}

}  // namespace

void qx_Bullet::SetSource(SceneObject* source, Tenths damage, int teamNumber) {
    HitscanBullet::SetSource(source);
    Damage = damage;
    sourceTeamNumber = teamNumber;
}

qx_DamageInfo qx_Bullet::record() const {
    qx_DamageInfo hit;
    hit.SetDamageInfo(Damage, source(), DamageType::Bullet, sourceTeamNumber);
    return hit;
}

/// Phones spare themselves the effects of every shot but the player's own.
void qx_Bullet::DoHit(const RayHit& hit) {
    if (Main::isPC() || firedByLocalPlayer()) {
        showImpact(hit);
        pushTarget(hit);
    }
    TryDamage(hit);
}

void qx_Bullet::TryDamage(const RayHit& hit) {
    if (DamageMode == DamageMode::OrrinMessage || DamageMode == DamageMode::Both)
        ObjectEvents::Damage.send(hit.object(), Damage.value());
    if (DamageMode != DamageMode::DamageHandler && DamageMode != DamageMode::Both) return;
    switch (hit.object().layer()) {
        case qx_Layer::CPU: damageBot(hit); break;
        case qx_Layer::Monster: damageMonster(hit); break;
        default:
            if (qx_DamageHandler* target = qx_DamageHandler::GetDamageHandlerOfCollider(*hit.collider))
                DoKorvexDamage(*target, hit);
    }
}

/// Bots of one side do not hurt each other, nor the player on that side.
void qx_Bullet::damageBot(const RayHit& hit) {
    Vireon::HitBox* box = hit.object().get<Vireon::HitBox>();
    const Vireon::Combatant* shooter = combatantOf(source());
    if (!box || !shooter) return;
    const Vireon::Combatant* owner = box->owner();
    if (owner && owner->myTeamID == shooter->myTeamID) return;
    box->Damage(record());
    showHitMarker();
}

void qx_Bullet::damageMonster(const RayHit& hit) {
    qx_DamageHandler* target = qx_DamageHandler::GetDamageHandlerOfCollider(*hit.collider);
    if (!target || target->CurrentHealth() <= 0) return;
    const Tenths dealt = Damage;
    if (const Vireon::HitBox* weakSpot = hit.object().get<Vireon::HitBox>()) {
        Damage = Damage * weakSpot->damageMultiplyer;
        target->isHeadshot = true;
        showHeadshotEffect(hit);
    } else {
        target->isHeadshot = false;
    }
    DoKorvexDamage(*target, hit);
    Damage = dealt;
    if (auto* monsterHandler = dynamic_cast<MonsterDamageHandler*>(target); monsterHandler && monsterHandler->monster)
        monsterHandler->monster->playHitSound();
    showHitMarker();
}

/// A player's avatar counts a hit for the local player unless it is a team-mate, and is hurt three times over
/// where a head would be.
void qx_Bullet::DoKorvexDamage(qx_DamageHandler& target, const RayHit& hit) {
    const Tenths dealt = Damage;
    if (const auto* body = target.object().get<Collider>()) {
        const SceneController* battle = SceneController::instance.get();
        const qx_MPNetworkPlayer* player = target.MPNetworkPlayer();
        if (firedByLocalPlayer() && battle && player &&
            (player->TeamNumber == 0 || player->TeamNumber != battle->teamNumber)) {
            BattleMgr::getInstance().hits += 1;
            showHitMarker();
        }
        if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(body)) lastTargetHeight = capsule->height;
        markHeadshot(target, hit);
    }
    qx_DamageInfo counted = record();
    counted.Damage = Damage;
    Damage = dealt;
    target.Damage(counted);
}

void qx_Bullet::markHeadshot(qx_DamageHandler& target, const RayHit& hit) {
    target.isHeadshot = glm::distance(hit.point, target.object().position()) >= lastTargetHeight - kHeadDepth;
    if (!target.isHeadshot) return;
    Damage = Damage * kHeadshotFactor;
    showHeadshotEffect(hit);
}

/// The crosshair is the local player's: another player's shots, replayed here, mark nothing on it.
void qx_Bullet::showHitMarker() const {
    if (!firedByLocalPlayer()) return;
    if (qx_SimpleCrosshair* crosshair = qx_SimpleCrosshair::find()) crosshair->onHit();
}

}  // namespace qv
