#pragma once

#include "kit/inventory/ItemDropper.h"

namespace qv {

/// Drops weapons, which lie in the level for a time that depends on the kind of battle.
class qx_PlayerItemDropper : public ItemDropper {
public:
    /// How long a dropped item lies before it goes, without the random share: the dropper's own time offline, a
    /// fixed one online, and never 0.
    static float lifeTimeFor(bool online, bool zombieMode, float itemLifeTime);

    /// Drops a weapon of the rig that the dropper is part of.
    bool TryDropWeapon(const ItemType* type, int units, int id = 0);

protected:
    ItemPickup& ClonePickup(const std::string& name, int id) override;
};

}  // namespace qv
