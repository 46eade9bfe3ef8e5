#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// How a weapon is handled; `qx_Weapon::Type` is another name for it.
enum class WeaponType { Custom, Firearm, Melee, Thrown, SniperRifle, Rocket, Shotgun };

enum class WeaponGrip { Custom, OneHanded, TwoHanded, Heavy };

/// For content, which names them as they are spelt here.
std::vector<std::pair<std::string_view, WeaponType>> fieldNames(WeaponType);
std::vector<std::pair<std::string_view, WeaponGrip>> fieldNames(WeaponGrip);

}  // namespace qv
