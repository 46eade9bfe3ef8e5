#pragma once

#include <string>

#include "kit/weapons/Shooter.h"

namespace qv {

/// A shooter whose bullets carry the damage that the catalogue gives its weapon, and its owner's team.
class qx_Shooter : public Shooter {
public:
    /// The damage of one projectile for a catalogue damage: 35 gives 2.8.
    static float damageFor(int catalogueDamage);

    void onWake() override;

    float damage = 1;
    int teamNumber = -1;
    /// The clip that works a bolt-action weapon's bolt after each shot; empty for any other weapon.
    std::string AnimationBolt;
    SoundSet boltSound;

protected:
    /// Also kicks the crosshair and counts the local player's shot.
    void Fire() override;
    void arm(SceneObject& projectile) override;

private:
    void Bolt();
    void afterThrow();
};

}  // namespace qv
