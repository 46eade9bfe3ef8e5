#pragma once

#include <string>

namespace qv {

/// A loadout's slots; the numbers are stored and sent.
struct WeaponEquipType {
    static constexpr int Primary = 1;
    static constexpr int Secondary = 2;
    static constexpr int Melee = 3;
    static constexpr int Throwable = 4;
};

enum class WeaponSubType {
    AssaultRifle = 1,
    SubmachineGun = 2,
    Shotgun = 3,
    SniperRifle = 4,
    Pistol = 5,
    RPG = 6,
    Melee = 7,
    Throwable = 8,
    Flames = 9,
    Minigun = 10,
};

/// The currency of a price.
enum class BuyType { Gold = 1, Banknote = 2 };

/// A weapon of the catalogue: one row of the table "weapons".
struct WeaponPo {
    /// The slot's localized name.
    std::string getTypeName() const;

    /// Also its position on the player's rig, from 1.
    int id = 0;
    /// A text key.
    std::string name;
    /// A `WeaponEquipType`.
    int type = 0;
    WeaponSubType subType = WeaponSubType::AssaultRifle;
    /// The name of the kit's item type that carries it.
    std::string itemId;
    std::string model;
    float showSize = 1;
    std::string icon;
    int price = 0;
    BuyType buyType = BuyType::Gold;
    /// 1 when sights and barrels fit it.
    int haveSight = 0;
    int defaultSight = 0;
    /// What each sight adds to the aiming position, by the sight's `typeIndex`: "x|y|z,x|y|z".
    std::string sightOffset;
    int damage = 0;
    float accuracy = 0;
    float range = 0;
    float stability = 0;
    float rateOfFire = 0;
    int clipSize = 0;
    float reloadTime = 0;
};

}  // namespace qv
