#pragma once

#include <string>

#include "game/battle/WeaponPo.h"
#include "game/player/WeaponTags.h"

namespace qv {

enum class CustomizeType { Camo = 1, Effect = 2, Sight = 3, Barrel = 4 };

/// A weapon customization: one row of the table "customizes".
struct CustomizePo {
    /// 0 is each type's row for "none".
    int id = 0;
    CustomizeType type = CustomizeType::Camo;
    /// A sight's place in a weapon's `sightOffset`.
    int typeIndex = 0;
    /// A text key.
    std::string name;
    /// Its texture, effect or model.
    std::string file;
    /// What a sight adds to the aiming position, as "x|y|z"; empty for nothing.
    std::string offset;
    /// 0 for an open sight, else a scope's field of view.
    int scopeValue = 0;
    AccessoriesType accessoriesType = AccessoriesType::None;
    BuyType buyType = BuyType::Gold;
    int price = 0;
    /// The ids of the weapons that it does not fit, joined by "|".
    std::string notEquipWeapon;
};

}  // namespace qv
