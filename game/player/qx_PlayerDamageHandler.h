#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/player/qx_DamageHandler.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

class BattleMgr;
class qx_PlayerInventory;
class qx_PlayerItemDropper;
namespace Vireon {
class TargetScript;
}

/// A floating line that a kill of the local player's shows.
struct KillTip {
    std::string text;
    int fontSize = 0;
    int offsetY = 0;

    friend bool operator==(const KillTip&, const KillTip&) = default;
};

/// The damage handler of a player rig. It turns falls into damage, stops the rig at death and brings it back at a
/// reset, and writes what a death means for the battle.
class qx_PlayerDamageHandler : public qx_DamageHandler {
public:
    /// What a landing of that impact costs; none for a soft one.
    static std::optional<Tenths> fallDamage(float impact, Tenths maxHealth, float threshold, bool deathOnThreshold);
    /// The local player's kill of `victim`: the counters of the battle, and the lines to show.
    static std::vector<KillTip> countLocalKill(BattleMgr& battle, const std::string& victim, bool headshot,
                                               const std::string& weapon);
    /// The local player's death by `killer`, who is owed a revenge from then on.
    static void countLocalDeath(BattleMgr& battle, const std::string& killer);

    qx_PlayerEventHandler& Player() const;
    qx_PlayerInventory* Inventory() const;
    qx_PlayerItemDropper* ItemDropper() const;

    void Die() override;
    void Reset() override;

    void onEnable() override;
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
    void creditBot(const Vireon::TargetScript& bot);

    bool bound_ = false;
    bool inventoryWasEnabledAtStart_ = true;
};

}  // namespace qv
