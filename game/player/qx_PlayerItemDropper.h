#pragma once

#include "kit/inventory/ItemDropper.h"

namespace qv {

/// Drops weapons, which lie in the level for a time that depends on the kind of battle.
class qx_PlayerItemDropper : public ItemDropper {
public:
    /// Drops a weapon of the rig that the dropper is part of.
    bool TryDropWeapon(const ItemType* type, int units, int id = 0);

protected:
    ItemPickup& ClonePickup(const std::string& name, int id) override;
};

}  // namespace qv
