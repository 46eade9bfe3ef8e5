#pragma once

#include <vector>

#include "kit/events/RigComponent.h"
#include "kit/inventory/ItemType.h"

namespace qv {

class qx_Weapon;
class WeaponSelector;

/// So many of one item type: pieces of a plain item, rounds in a weapon's magazine, or rounds in reserve.
struct ItemStack {
    const ItemType* Type = nullptr;
    int count = 0;
};

/// What a player carries, in the order that it was given. While it is disabled it takes nothing.
class qx_PlayerInventory : public RigComponent {
public:
    /// One piece, one round, or a weapon with a full magazine.
    bool TryGiveItem(const ItemType& type);
    /// A weapon that is already carried is loaded up to `units`; false when that changes nothing.
    bool TryGiveUnitBank(const ItemType& type, int units);
    bool TryGiveUnits(const ItemType& unit, int amount);
    bool TryRemoveItem(const ItemType& type);
    /// Removes as many as there are, up to `amount`; false when there are none.
    bool TryRemoveUnits(const ItemType& unit, int amount);
    /// Also empties the hands.
    void clear();

    /// Plain items and weapons.
    const std::vector<ItemStack>& items() const { return items_; }
    /// Ammunition. Carrying a weapon makes a reserve of its unit, if only an empty one.
    const std::vector<ItemStack>& reserves() const { return reserves_; }
    /// From either list; null when there is none. Good until the inventory next changes.
    ItemStack* find(const ItemType& type);
    const ItemStack* find(const ItemType& type) const;
    bool holds(const ItemType& type) const { return find(type) != nullptr; }
    /// Pieces or reserve rounds; a carried weapon counts 1.
    int count(const ItemType& type) const;

    int GetAmmoInWeapon(const qx_Weapon* weapon) const;
    /// Null while the hands are empty.
    const ItemType* currentItemType() const;
    /// The rig's weapon that stands for an item type, carried or not.
    qx_Weapon* weaponOf(const ItemType& type) const;

    /// Sent after an item or a weapon has been added.
    Message<const ItemType&> itemAdded;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void bindFirstPersonEvents(qx_FPPlayerEventHandler& player);
    WeaponSelector* selector() const;
    ItemStack& reserveOf(const ItemType& unit);
    ItemStack* currentMagazine();
    int currentReserve() const;
    void loadCurrentWeapon(int rounds);
    bool refillCurrentWeapon();
    bool depleteAmmo();
    void emptyHands();

    std::vector<ItemStack> items_;
    std::vector<ItemStack> reserves_;
};

}  // namespace qv
