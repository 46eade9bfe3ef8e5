#pragma once

#include <string>

#include "engine/core/Component.h"

/// Markers on weapon models, projectiles and figures. Nothing runs in them.
namespace qv {

enum class AccessoriesType { None, Optical, Machine, Sniper };

/// An accessory of a weapon model; the `Machine` ones are its iron sights.
class WeaponAccessoriesTag : public Component {
public:
    AccessoriesType accessoriesType = AccessoriesType::None;
};

/// A skinned part that takes camouflage and effects.
class WeaponBodyTag : public Component {};

/// A mesh that takes neither.
class WeaponNoEffectTag : public Component {};

class WeaponEffectRoot : public Component {};

/// On a source of damage: the weapon's name for the kill feed.
class WeaponIconTip : public Component {
public:
    std::string weaponIcon;
};

/// The weapon mount of the menu's figure.
class WeaponsRootTag : public Component {};

/// The body mesh of a player's figure.
class PlayerBodyTag : public Component {};

}  // namespace qv
