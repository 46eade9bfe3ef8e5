/*
 * Lets a bot's bullet strike whatever it hits, then deals damage only between combatants of
 * different teams. Another bot takes it through the hit box on the part that was struck, the local
 * player through his damage handler, scaled by difficulty.
 */
#include "game/creatures/bots/BulletScript.h"

#include "engine/render/TrailRenderer.h"
#include "game/creatures/EffectRules.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "kit/bots/HitBox.h"
#include "kit/damage/Damageable.h"
#include "kit/events/qx_Layer.h"

namespace qv::Vireon {

QV_COMPONENT(BulletScript, Bullet) {}

namespace {

/// What the player takes of a bullet on Easy, Normal and Hard.
constexpr std::array kDamageFactors{0.3, 1.0, 2.0};

}  // namespace

void BulletScript::onWake() {
    auto* bulletTrail = object().getInChildren<TrailRenderer>();
    if (bulletTrail && effectRules::isWeakPhone()) bulletTrail->setEnabled(false);
}

void BulletScript::ApplyDamage(const RayHit& hit) {
    strike(hit);
    const Combatant* shooter = m_Source ? m_Source->get<Combatant>() : nullptr;
    // Sought up through the parents, since the collider hit may belong to a part of the body.
    const Combatant* victim = hit.object().getInParents<Combatant>();
    if (!shooter || !victim || shooter->myTeamID == victim->myTeamID) return;

    if (hit.object().layer() == qx_Layer::CPU) {
        if (HitBox* part = hit.object().get<HitBox>()) part->Damage({damage, m_Source.get(), DamageType::Bullet});
    } else if (hit.object().layer() == qx_Layer::LocalPlayer) {
        // The difficulty's value is the index, so its order must match the array; at throws on a
        // value outside it. A damage of 10 becomes 3 on Easy and 20 on Hard.
        const Tenths realDamage = damage * kDamageFactors.at(static_cast<int>(PlayerDataMgr::settings().difficulty));
        Damageable* player = Damageable::GetDamageHandlerOfCollider(*hit.collider);
        if (player) player->Damage({realDamage, m_Source.get(), DamageType::Bullet});
    }
}

}  // namespace qv::Vireon
