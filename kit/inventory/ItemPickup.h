#pragma once

#include "kit/inventory/Collectible.h"
#include "kit/inventory/ItemType.h"

namespace qv {

class Collider;
class qx_PlayerInventory;

/// A weapon, an item or ammunition lying in the level. It shows its type's look.
class ItemPickup : public Collectible {
public:
    /// Gives it to the player whose collider that is. Nothing once it is depleted, and ammunition only to a player who
    /// carries a weapon that fires it.
    bool TryGiveTo(Collider& recipient);

    void onEnable() override;
    void onStart() override;

    ItemType* Type = nullptr;
    /// Rounds of ammunition or in the magazine; a weapon with 0 comes fully loaded.
    int Amount = 0;
    /// Its name among the clients of a match.
    int ID = 0;

protected:
    virtual void onTaken(SceneObject& recipient) = 0;

private:
    bool giveTo(qx_PlayerInventory& inventory) const;
};

}  // namespace qv
