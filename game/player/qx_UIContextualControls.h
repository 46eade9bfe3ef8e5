#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/foundation/message/MsgArgs.h"

namespace qv {

namespace ui {
class Group;
class Text;
}  // namespace ui

class qx_FPPlayerEventHandler;
class qx_UITouchWeaponSwitcher;

/// The touch controls of a battle on a phone, on the root of their panel. It lays them out as the player saved
/// them, keeps their labels current, hides the fire buttons while the game fires for the player, shows the left fire
/// button while a scope asks for it, and sets how fast a finger turns the view.
class qx_UIContextualControls : public Component {
public:
    /// Health as the label shows it: whole percent, rounded up.
    static int healthPercent(float health, bool dead);
    /// The health label's colour: red below 30 percent, as the desktop's readout, else the template's own.
    static Color healthColor(int percent, Color healthy);
    /// The look pad's factor for a sensitivity, the screen's touch factor and a smoothed frame time.
    static float touchLookSpeed(int sensitivity, float touchSpeedScalar, float frameSeconds);

    qx_FPPlayerEventHandler* FPPlayer();
    static bool heroIsThere();
    void refThrowableNum();

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    Handle<SceneObject> AttackButton;
    Handle<SceneObject> JumpButton;
    Handle<SceneObject> ReloadButton;
    Handle<SceneObject> ZoomButton;
    Handle<SceneObject> RunButton;
    Handle<SceneObject> CrouchButton;
    Handle<SceneObject> LeftFireButton;
    Handle<SceneObject> ChatButton;
    Handle<SceneObject> ThrowableButton;
    Handle<qx_UITouchWeaponSwitcher> touchWeaponSwitcher;
    Handle<ui::Text> m_AmmoLabel;
    Handle<ui::Text> m_HealthLabel;
    Handle<ui::Text> m_WeaponLabel;
    Handle<ui::Text> m_ThrowableNumLabel;
    /// The current bag's throwables, by weapon id.
    std::vector<int> throwableList;

private:
    void showLeftFireButton(MsgSender sender, const MsgArgs* args);
    void refLabels(qx_FPPlayerEventHandler& player);
    void refFireButtons(qx_FPPlayerEventHandler& player);
    void refLookSpeed(qx_FPPlayerEventHandler& player);
    void refHidden(qx_FPPlayerEventHandler& player);
    /// Rebuilds `throwableList` and counts its throwables that hold something to throw; -1 without a battle's
    /// player, his inventory or his bag.
    int usableThrowables();

    Handle<qx_FPPlayerEventHandler> player_;
    /// The controls of the fight, each with a fade of its own: the scoreboard fades some of them with theirs.
    std::vector<std::pair<Handle<SceneObject>, Handle<ui::Group>>> fightControls_;
    std::optional<Color> healthy_;
    float smoothedFrame_ = 1.f / 60;
};

}  // namespace qv
