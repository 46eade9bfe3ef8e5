#pragma once

#include "kit/bots/Combatant.h"
#include "kit/damage/qx_DamageInfo.h"

namespace qv::Vireon {

class Brain;

/// A bot's health. A hit alerts the bot; the last one drops it as a ragdoll and ends its mind, once.
class Vitality : public Component {
public:
    Tenths health = 10;
    /// Both on its own object. The first is gone from the moment of death.
    Handle<Combatant> myTargetScript;
    Handle<Brain> myAIBaseScript;
    Vec3 lastHitPoint = kZero;

    virtual void Damage(const qx_DamageInfo& hit);
    void DeathCheck(const qx_DamageInfo& hit);

    void onWake() override;
};

}  // namespace qv::Vireon
