#pragma once

#include <string>

#include "kit/weapons/Blast.h"

namespace qv {

/// A blast under the game's rules: it spares the thrower's side, tears through monsters, and may leave smoke, fire
/// or a blinding flash.
class qx_Explosion : public Blast {
public:
    /// The resource path of the ringing that a flashbang leaves.
    std::string HitSound;

protected:
    void spawnEffect(const Template& effect) override;
    void TryDamage(Collider& target, float amount) override;

private:
    void blindLocalPlayer() const;
    qx_DamageInfo record(float amount) const;
    void damageMonster(Collider& target, float amount) const;
    bool sparesLocalPlayer() const;
};

}  // namespace qv
