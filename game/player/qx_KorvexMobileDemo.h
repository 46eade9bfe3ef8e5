#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class TouchLookPad;
class TouchStick;
namespace ui {
class DropDown;
class Toggle;
}  // namespace ui

/// The touch controls' own menu, on the root of their panel: its button hides the controls and opens the option
/// panel, and in single player it also pauses the game until the menu closes. The battle view finds it to reach the
/// touch controls, the movement stick and the look pad.
class qx_KorvexMobileDemo : public Component {
public:
    /// The look pad's auto-pitch speed while the option panel's toggle is on.
    static constexpr float kAutoPitchSpeed = 2.75f;

    /// The one in the scene, looked up again while it is missing.
    static qx_KorvexMobileDemo* find();

    void onWake() override;
    void onStart() override;

    /// The menu button: only during play, while the round clock runs and the scoreboard is away.
    virtual void ToggleMenu();
    /// Whether the menu that `ToggleMenu` opened is up.
    bool menuOpen() const;
    /// Closes that menu and ends its pause, whatever the phase; the option panel's Resume comes here.
    void closeMenu();
    /// Leaves the battle, giving the time back first.
    virtual void ToggleExit();
    /// Opens the chat's input.
    virtual void ToggleChat();
    virtual void ToggleThrowable();
    virtual void PrevWeapon();
    virtual void NextWeapon();
    /// Eases the view back to level while the toggle is on, at the speed the look pad had when the controls woke.
    virtual void AutoPitchToggle(const ui::Toggle& control);
    /// Tips have nothing to show in a battle.
    virtual void HelpTipsToggle(const ui::Toggle& control);
    virtual void AutoFireToggle(const ui::Toggle& control);
    /// The stick kind whose localized name the list shows; anything else is the touch pad.
    virtual void ChangeControllerType(const ui::DropDown& control);

    Handle<TouchStick> TouchController;
    /// The root of the touch controls; this object when the template names none.
    Handle<SceneObject> UI;
    Handle<qv::TouchLookPad> TouchLookPad;
    Handle<SceneObject> MenuButton;
    Handle<SceneObject> ChatButton;
    Handle<SceneObject> PrevWeaponButton;
    Handle<SceneObject> NextWeaponButton;
    /// The look pad's auto-pitch speed as the controls woke.
    float m_AutoPitchSpeed = 0;

private:
    void showMenu(bool open);
};

}  // namespace qv
