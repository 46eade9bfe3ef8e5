#pragma once

#include <vector>

#include "kit/events/qx_Timer.h"
#include "kit/input/WeaponScroller.h"

namespace qv {

class qx_ItemIdentifier;

/// The weapon scroller of the battle. It starts once the player holds a weapon, keeps still while the player is dead,
/// and online shows a change a moment late, when the match has settled which weapon the player holds.
class qx_UITouchWeaponSwitcher : public WeaponScroller {
public:
    /// Brings the weapon in hand into focus as soon as there is one.
    void init();

    void onStart() override;

    /// The player's weapons, by their names whatever their case.
    std::vector<Handle<qx_ItemIdentifier>> m_WeaponItems;

protected:
    void OnStop_SetWeapon() override;
    /// In the order of `m_WeaponItems`; a weapon that the list lacks comes after those in it.
    std::vector<std::string> heldInOrder() const override;

private:
    qx_Timer retry_;
    bool deferred_ = false;
};

}  // namespace qv
