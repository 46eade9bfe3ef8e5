#pragma once

#include <string>
#include <vector>

#include "engine/physics/Listeners.h"
#include "kit/inventory/Collectible.h"

namespace qv {

class qx_PlayerEventHandler;

/// Something lying in the level that acts on the player who walks into it, such as a first-aid kit. A kind that
/// the player cannot use yet stays where it is.
class qx_Powerup : public Collectible, public TriggerListener {
public:
    /// True when it counts as taken.
    virtual bool TryGive(qx_PlayerEventHandler& player) = 0;

    void onTriggerEnter(Collider& other) override;

    /// The tags of the objects whose colliders may take it; each must carry a player's event hub.
    std::vector<std::string> RecipientTags{"Player"};
    /// Text keys of the chat lines for a pick-up and for a refusal; empty for none.
    std::string GiveMessage;
    std::string FailMessage;
    SoundSet failSound;

private:
    bool failed_ = false;
};

/// Heals whoever is hurt, and is refused by whoever is not.
class qx_HealthPowerup : public qx_Powerup {
public:
    bool TryGive(qx_PlayerEventHandler& player) override;

    float Health = 1;
};

/// A bundle of banknotes for the battle's purse, more the longer the match clock reads.
class qx_MoneyPowerup : public qx_Powerup {
public:
    /// The banknotes for a draw of the random share, on a desktop or a phone, at a reading of the clock.
    static int amountFor(int drawn, bool desktop, float gameLength);

    bool TryGive(qx_PlayerEventHandler& player) override;
};

}  // namespace qv
