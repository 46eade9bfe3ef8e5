#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "kit/events/Value.h"
#include "kit/events/qx_StateEventHandler.h"
#include "kit/weapons/WeaponType.h"

namespace qv {

struct ItemType;

/// The event hub of a player rig, the local one or another player's avatar: the one place through which the rig's
/// components, and the rest of the game, talk to each other.
class qx_PlayerEventHandler : public qx_StateEventHandler {
public:
    Activity Dead;
    Activity Run;
    Activity Jump;
    Activity Crouch;
    Activity Zoom;
    Activity Attack;
    Activity Reload;
    Activity Climb;
    Activity Interact;
    /// Started with a weapon index; 0 puts the weapon away.
    ActivityWith<int> SetWeapon;
    Activity OutOfControl;

    // Weapons

    Message<int> Wield;
    Message<> Unwield;
    Attempt<> Fire;
    Message<> DryFire;
    Attempt<> SetPrevWeapon;
    /// Takes up the next (1) or the previous (-1) carried weapon, in the order of the weapon list, passing over those
    /// that may not be taken up now.
    Attempt<int> StepWeapon;
    Attempt<const std::string&> SetWeaponByName;
    Attempt<> AutoReload;
    Value<int> CurrentWeaponID;
    Value<int> CurrentWeaponIndex;
    Value<std::string> CurrentWeaponName;
    Value<bool> CurrentWeaponWielded;
    Value<float> CurrentWeaponReloadDuration;
    Value<WeaponType> CurrentWeaponType;
    Value<WeaponGrip> CurrentWeaponGrip;

    // The inventory

    Query<int, const std::string&> GetItemCount;
    Attempt<> RefillCurrentWeapon;
    Attempt<const ItemType&> AddItem;
    Attempt<const ItemType&> RemoveItem;
    Attempt<> DepleteAmmo;
    /// The rounds in the current weapon. A write adds to them.
    Value<int> CurrentWeaponAmmoCount;
    Value<int> CurrentWeaponMaxAmmoCount;
    /// The reserve rounds for the current weapon.
    Value<int> CurrentWeaponClipCount;

    // The body

    /// Displaces the rig, as far as walls allow.
    Message<Vec3> Move;
    Message<float> FallImpact;
    /// A signed jolt of the view.
    Message<float> HeadImpact;
    /// A shove, in metres a second.
    Message<Vec3> ForceImpact;
    /// Brings all motion to rest.
    Message<> Stop;
    Value<float> Health;
    Value<float> MaxHealth;
    Value<Vec3> Position;
    /// Pitch and yaw.
    Value<Vec2> Rotation;
    Value<Vec3> Velocity;
    Value<Vec3> MotorThrottle;
    Value<bool> MotorJumpDone;
    Value<float> FallSpeed;
    Value<bool> Grounded;
    Value<float> SlopeLimit;
    Value<float> StepOffset;
    Value<float> Radius;
    Value<float> Height;
    /// The moving platform underfoot, if any.
    Value<SceneObject*> Platform;
    Value<Vec3> PositionOnPlatform;

    // The view and the input

    Value<bool> IsFirstPerson;
    Value<Vec3> LookPoint;
    Value<Vec2> InputMoveVector;
    Value<float> InputClimbVector;

    /// Whether the rig lay on the local player's layer when it woke.
    bool IsLocalPlayer = false;
    /// Whether it lies there now.
    bool IsLocal() const;

    void onWake() override;
};

}  // namespace qv
