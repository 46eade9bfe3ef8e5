#pragma once

namespace qv {

/// How a weapon is handled; `qx_Weapon::Type` is another name for it.
enum class WeaponType { Custom, Firearm, Melee, Thrown, SniperRifle, Rocket, Shotgun };

enum class WeaponGrip { Custom, OneHanded, TwoHanded, Heavy };

}  // namespace qv
