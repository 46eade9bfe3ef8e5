#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace qv {

class qx_PlayerEventHandler;

/// Shows the local player's current weapon, and changes it: a swipe sideways goes to the next or the previous weapon
/// that the player holds, a tap to the next. Each child of `items` stands for the weapon that it is named after.
class WeaponScroller : public ui::Control {
public:
    bool takesDrags() const override { return true; }
    void onWake() override;
    void onUpdate() override;
    void onPress(const ui::Pointer& pointer) override;
    void onDrag(const ui::Pointer& pointer) override;
    void onRelease(const ui::Pointer& pointer) override;
    void onClick(const ui::Pointer& pointer) override;

    /// Forgets the weapons held so far and hides every item, as when the player has dropped its weapon.
    void hideWeaponItem();

    Handle<SceneObject> items;
    /// How far a finger drags for one step, in the control's units.
    float swipeDistance = 60;

protected:
    /// Brings the current weapon's item into focus once a weapon change has ended.
    virtual void OnStop_SetWeapon();
    /// The local player, once there is one.
    qx_PlayerEventHandler* player() const;
    /// The weapons to go through, in the order that a swipe or a tap takes them: here those held so far, by their
    /// names.
    virtual std::vector<std::string> heldInOrder() const;

    std::map<std::string, Handle<SceneObject>> m_Weapons;
    std::map<std::string, Handle<SceneObject>> m_EquippedWeapons;
    Handle<SceneObject> m_CurrentItem;

private:
    void select(int step);
    void slide(float offset);

    Handle<qx_PlayerEventHandler> bound_;
    float dragged_ = 0;
    bool swiped_ = false;
    Vec3 itemHome_ = kZero;
};

}  // namespace qv
