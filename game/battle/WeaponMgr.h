#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/CustomizePo.h"
#include "game/foundation/data/PlayerDataVo.h"

namespace qv {

struct ItemType;

/// Owns the weapon catalogue, and keeps the player's five loadouts and their customizations in step with the settings
/// store. The catalogue is read once, so pointers to its records last for the run; a lookup that fails gives null.
class WeaponMgr {
public:
    static constexpr int kBagCount = 5;

    static WeaponMgr& getInstance();

    /// Fills the player record's loadouts; one that holds a weapon that is not owned gives way to the basic set.
    void loadWeaponsData();
    void loadWeaponsXml();

    const WeaponPo* getWeaponById(int id) const;
    const WeaponPo* getWeaponByName(std::string_view name) const;
    const WeaponPo* getWeaponByItemType(const ItemType* itemType) const;
    /// The weapon with that id, or the slot's weapon at that index, whichever comes first.
    const WeaponPo* getWeaponByType(int type, int typeIndex, int weaponId) const;
    const WeaponPo* getRandomWeaponByType(int type) const;
    int getWeaponCountByType(int type) const;

    static std::string getBagIdKey(int bagId);
    /// Whether one bag, or every bag, holds only owned weapons. Throwables always pass.
    bool checkServerEquipWeapon(const BagWeaponList& slots) const;
    bool checkServerEquipWeapon() const;
    void resetDefaultEquipWeapon() const;

    /// Whether the current bag holds it in its slot.
    static bool isEquipped(const WeaponPo& weaponPo);
    /// Puts the current bag's weapons first, then the other owned ones.
    void sortWeaponList();
    /// Records a purchase and takes its price.
    static void buyWeapon(const WeaponPo& weaponPo);
    static void pay(BuyType currency, int price);
    /// A throwable is added or taken out, but the last one stays.
    void equipWeapon(const WeaponPo& weaponPo, int bagId);

    /// What a bag has chosen for a slot; 0 for nothing.
    static int customizeOf(CustomizeType type, int slot, int bagId);
    /// Ignores a customization that is not owned; 0 clears the choice.
    static void setCustomize(CustomizeType type, const WeaponPo& weaponPo, int customizeId, int bagId);
    static void setWeaponCamouflage(const WeaponPo& weaponPo, int customizeId, int bagId);
    static void setWeaponEffect(const WeaponPo& weaponPo, int customizeId, int bagId);
    static void setWeaponSight(const WeaponPo& weaponPo, int customizeId, int bagId);
    static void setWeaponBarrel(const WeaponPo& weaponPo, int customizeId, int bagId);

    /// In the armoury's order.
    std::vector<const WeaponPo*> weaponList;

private:
    BagWeaponList loadBag(int bagId) const;
    std::vector<const WeaponPo*> weaponsOfType(int type) const;

    std::deque<WeaponPo> records_;
};

}  // namespace qv
