#pragma once

#include "kit/events/RigComponent.h"

namespace qv {

class Interactable;

/// Turns the named controls into the local player's activities and look. With a mouse it captures the cursor in play
/// and frees it while it is disabled, while gameplay input is off, and while Alt is held.
class FirstPersonInput : public RigComponent {
public:
    void onUpdate() override;
    void onDisable() override;
    int stepOrder() const override { return -100; }

    /// Factors on yaw and pitch.
    Vec2 MouseLookSensitivity{1, 1};
    /// While it is set the cursor stays free, for a text field or a menu that lies over the game.
    bool freeCursor = false;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    virtual bool usesMouse() const = 0;
    virtual void InputThrowable() = 0;
    virtual void InputRun() = 0;
    virtual void InputCrouch();
    virtual void InputSetWeapon() = 0;
    virtual void InputZoom() = 0;
    /// Keeps an activity running exactly while `wanted`, as far as it is allowed to.
    static void hold(Activity& activity, bool wanted);

private:
    void updateCursor() const;
    void letGo();
    void InputInteract();
    void InputMove();
    void InputJump();
    void InputAttack();
    void InputReload();
    void InputLook();
    void setAllowGameplay(bool allow);
    /// What the player looks at within its reach, or walks into when it is used by approach.
    Interactable* interactableInSight() const;
    Interactable* interactableApproached() const;

    Handle<Interactable> approached_;

    Vec2 move_{0, 0};
    Vec2 look_{0, 0};
    bool allowGameplay_ = true;
};

}  // namespace qv
