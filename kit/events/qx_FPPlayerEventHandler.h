#pragma once

#include "kit/damage/qx_DamageInfo.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

/// The event hub of the local first-person rig, which also has a camera, a display and input.
class qx_FPPlayerEventHandler : public qx_PlayerEventHandler {
public:
    Message<const qx_DamageInfo&> HUDDamageFlash;
    Message<const std::string&> HUDText;
    /// Both take a strength from 0 to 1.
    Message<float> CameraGroundStomp;
    Message<float> CameraBombShake;
    /// Started with the sideways strength, the vertical strength and the seconds that it lasts.
    ActivityWith<Vec3> CameraEarthQuake;
    /// A type of ammunition and an amount.
    Attempt<const ItemType&, int> AddAmmo;
    /// Takes a magazine's worth from the current weapon's reserve.
    Attempt<> RemoveClip;

    Value<bool> Pause;
    /// An image's resource path; empty for none.
    Value<std::string> CurrentAmmoIcon;
    /// Degrees of yaw and pitch in this frame, before the sensitivity.
    Value<Vec2> InputSmoothLook;
    Value<Vec2> InputRawLook;
    Value<bool> InputAllowGameplay;
    Value<Vec3> CameraLookDirection;
    Value<Vec3> CameraEarthQuakeForce;

    void onEnable() override;
    void onDisable() override;

private:
    void OnLevelLoad();
};

/// Where the local player's rig is to be found.
class qx_LocalPlayer {
public:
    /// Null while there is no local player.
    static qx_FPPlayerEventHandler* hub() { return hub_.get(); }

private:
    friend class qx_FPPlayerEventHandler;

    static inline Handle<qx_FPPlayerEventHandler> hub_;
};

}  // namespace qv
