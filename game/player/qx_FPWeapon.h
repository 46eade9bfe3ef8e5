#pragma once

#include "kit/weapons/FirstPersonWeapon.h"

namespace qv {

/// A weapon of the game. It remembers what has been mounted on it, and a sniper rifle hides the crosshair.
class qx_FPWeapon : public FirstPersonWeapon {
public:
    void Activate() override;

    bool HaveSniperSight = false;
    bool EquipedSight = false;
    bool EquipedBarrel = false;
};

}  // namespace qv
