/*
 * Scales a hit by its part's multiplier, adds it to the tally of the present frame and passes it
 * on to the health found at waking; without one the hit is ignored.
 */
#include "kit/bots/HitBox.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv::Vireon {

QV_COMPONENT(HitBox, Component) {
    fields.add("damageMultiplyer", &HitBox::damageMultiplyer);
}

void HitBox::onWake() {
    myScript = object().getInParents<Vitality>();
}

Combatant* HitBox::owner() const {
    return myScript ? myScript->myTargetScript.get() : nullptr;
}

Tenths HitBox::damageTakenThisFrame() const {
    return recentFrame_ == Time::frame() ? recentDamage_ : Tenths{};
}

void HitBox::Damage(qx_DamageInfo hit) {
    if (!myScript) return;
    hit.Damage = hit.Damage * damageMultiplyer;
    StoreDamageTakenRecently(hit.Damage);
    myScript->lastHitPoint = object().position();
    myScript->Damage(hit);
}

void HitBox::StoreDamageTakenRecently(Tenths amount) {
    // Reading through `damageTakenThisFrame` leaves out an earlier frame's damage, so
    // `recentFrame_` must change only after this line.
    recentDamage_ = damageTakenThisFrame() + amount;
    recentFrame_ = Time::frame();
}

}  // namespace qv::Vireon
