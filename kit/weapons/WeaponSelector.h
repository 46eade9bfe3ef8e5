#pragma once

#include <vector>

#include "kit/events/RigComponent.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class Shooter;
class qx_Weapon;
struct ItemType;

/// Keeps a rig's weapons, switches between them, and decides what may be done with the one in hand.
/// The local player wields only what the inventory holds, and takes up the best of it when given weapons while
/// empty-handed. An avatar wields whatever it is told to.
class WeaponSelector : public RigComponent {
public:
    /// Weapon n is at position n - 1; some positions are empty.
    const std::vector<Handle<qx_Weapon>>& Weapons() const;
    /// Null for 0, for an empty position and beyond the list.
    qx_Weapon* weaponAt(int index) const;
    int CurrentWeaponIndex() const { return currentIndex_; }
    qx_Weapon* CurrentWeapon() const { return weaponAt(currentIndex_); }
    Shooter* CurrentShooter() const;
    /// The index of the best weapon that is carried; 0 when there is none.
    int StartWeapon() const;
    /// Collects the weapons again and puts away all but the current one.
    void refreshAllWeapons();

    /// Changes the weapon at once, without asking or animating.
    virtual void SetWeapon(int index);

    void onStart() override;
    void onUpdate() override;

    int positions = 0;
    bool ReloadAutomatically = true;
    float lowerSeconds = 0.15f;
    float raiseSeconds = 0.35f;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    virtual bool CanStart_SetWeapon();
    virtual void OnStart_SetWeapon();
    virtual void OnStop_SetWeapon() {}
    virtual bool OnAttempt_AutoReload();

private:
    void bindValues(qx_PlayerEventHandler& player);
    void bindWeaponUse(qx_PlayerEventHandler& player);
    bool canWield(int index) const;
    bool handsAreFree() const;
    bool stepWeapon(int direction);
    bool setWeaponByName(const std::string& name);
    void collectWeapons() const;
    void raise(int index);
    void noteGiven(const ItemType& type);

    mutable std::vector<Handle<qx_Weapon>> weapons_;
    qx_Timer switchTimer_;
    qx_Timer attackStateTimer_;
    int currentIndex_ = 0;
    int previousIndex_ = 0;
    bool wantsWeapon_ = false;
};

}  // namespace qv
