#pragma once

#include "game/player/qx_DamageHandler.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

/// The damage handler of a player rig. It turns falls into damage, stops the rig at death and brings it back at a
/// reset, and writes what a death means for the battle.
class qx_PlayerDamageHandler : public qx_DamageHandler {
public:
    qx_PlayerEventHandler& Player() const;

    void Die() override;
    void Reset() override;

    void onWake() override;
    void onStart() override;

    bool AllowFallDamage = true;
    float FallDamageThreshold = 0.15f;
    bool DeathOnFallImpactThreshold = false;

private:
    void OnMessage_FallImpact(float impact);
    void setTangible(bool tangible);
    void dropPrimaryWeapons();

    void addKillInfo();
    /// True when it has counted a death of the local player.
    bool addPlayerKill();
    void addBotRoomDeath(bool counted);
    void addZombieModeDeath();
    void addOfflineDeath();

    bool inventoryWasEnabledAtStart_ = true;
};

}  // namespace qv
