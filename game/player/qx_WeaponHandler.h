#pragma once

#include "game/battle/CustomizePo.h"
#include "kit/weapons/WeaponSelector.h"

namespace qv {

class qx_FPWeapon;

/// A rig's weapon handler. For the local player it adds the game's rules to a switch: a throwable is taken up only
/// through its own control, the HUD and the crosshair follow the weapon, and the weapon is dressed as the loadout says.
class qx_WeaponHandler : public WeaponSelector {
public:
    void SetWeapon(int index) override;

    /// False until a moment after the last shot's delay has run out.
    bool checkIsMaySwichWeapon() const;
    /// Whether the player holds a minigun, which keeps one from running.
    static bool wieldsMinigun(const SceneObject& player);

    /// The record of the weapon in the local player's hand.
    const WeaponPo* currWeaponPo = nullptr;

protected:
    bool CanStart_SetWeapon() override;
    void OnStart_SetWeapon() override;
    void OnStop_SetWeapon() override;

private:
    qx_FPWeapon* currentFPWeapon() const;
    void fitCrosshair() const;
    void dress();
    /// Runs a step of the dressing a little later, unless another switch has come between.
    void dressLater(float seconds, std::function<void(qx_FPWeapon&)> step);
    void mountSight(qx_FPWeapon& weapon, const CustomizePo& sight) const;
    void mountScope(qx_FPWeapon& weapon, const CustomizePo& scope) const;
    void showMountedSight(bool show) const;

    int switchCount_ = 0;
};

}  // namespace qv
