#pragma once

#include "game/foundation/ui/BaseView.h"

namespace qv {

class Collider;
class qx_ItemPickup;
struct WeaponPo;

/// The prompt shown while the player stands by a weapon lying in the level; its button, or the interact key on a
/// desktop, swaps the weapon in hand for it.
class WeaponPickupView : public View<WeaponPickupView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/BattleView/WeaponPickupView";

    void Open() override;
    void Close() override;
    void showWeaponInfo(qx_ItemPickup* pickup, Collider* col);
    void onPickupClick();
    /// Drops the primary that was in hand before the pick-up, by its item type's name.
    void doDropWeapon(const std::string& currPrimaryWeapon);

    void onWake() override;
    void onUpdate() override;

    bool isShow = false;
    Handle<qx_ItemPickup> itemPickup;
    Handle<Collider> collider;
    const WeaponPo* weaponPo = nullptr;
};

}  // namespace qv
