#pragma once

#include "kit/weapons/WeaponSelector.h"

namespace qv {

struct WeaponPo;

/// A rig's weapon handler, which knows the catalogue record of the weapon in the local player's hand.
class qx_WeaponHandler : public WeaponSelector {
public:
    const WeaponPo* currWeaponPo = nullptr;
};

}  // namespace qv
