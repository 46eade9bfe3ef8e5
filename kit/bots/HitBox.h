#pragma once

#include "kit/bots/Vitality.h"

namespace qv::Vireon {

/// Marks the collider on its object as a part of a body that takes more or less damage than the rest.
class HitBox : public Component {
public:
    float damageMultiplyer = 1;
    /// The health that it drains: the nearest above it. A monster's weak spot has none.
    Handle<Vitality> myScript;

    /// Whose body it is; null for a corpse and for a monster.
    Combatant* owner() const;
    Tenths damageTakenThisFrame() const;

    /// Applies the multiplier itself.
    void Damage(qx_DamageInfo hit);

    void onWake() override;

private:
    void StoreDamageTakenRecently(Tenths amount);

    Tenths recentDamage_;
    std::int64_t recentFrame_ = -1;
};

}  // namespace qv::Vireon
