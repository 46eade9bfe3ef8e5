#pragma once

#include <deque>

#include "game/match/qx_MPNetworkPlayer.h"

namespace qv {

class qx_NameTag;

/// Another player's avatar. It follows the owner's stream smoothly, acts out the owner's activities, and replays each
/// announced shot with the shooter's own spread. On the master those replays are what does the damage.
class qx_MPRemotePlayer : public qx_MPNetworkPlayer {
public:
    qx_NameTag* NameTag() const;
    void refNameColor();
    void SetAnimated(bool value);

    using qx_MPNetworkPlayer::SetPosition;
    void SetPosition(Vec3 position) override;
    void SetRotation(Quat rotation) override;
    bool PoseFromOwner() const override { return streamed_; }
    void RefreshComponents() override;
    void SerializeState(net::StateStream& stream) override;

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    /// How far from the received position it jumps there, and how far above it it may be.
    Vec2 MaxDeviation{5, 1};
    float GroundSnapRange = 0.5f;
    bool PredictPosition = true;
    /// Aids for tuning: use the stream only in one frame of so many, and mark where it says the player is.
    int SimulateLostFrames = 0;
    bool ShowNetworkPosition = false;

protected:
    void prepareShooter(Shooter& shooter, int weaponIndex) override;
    void FireWeapon(int weaponIndex, Vec3 position, Quat rotation) override;
    void ReceivePlayerKill() override;
    void ReceivePlayerRespawn(Vec3 position, Quat rotation) override;

private:
    struct FireEvent {
        int WeaponIndex = 0;
        Vec3 Position = kZero;
        Quat Rotation = kNoRotation;
        int Seed = 0;
    };

    void bindHub();
    void acceptActivities();
    void Start_SetWeapon(int weapon);
    void ForceSyncWeapon();
    void setPlatform(int platformId);
    void paintName();
    /// For half a second after it is enabled the avatar stands where the master put it.
    bool settling() const;

    void UpdateNetworkValues();
    void UpdatePosition();
    void StoreGroundAltitude(Vec3 position);
    void UpdateVelocity();
    void UpdateRotation();
    void UpdateDebugPrimitive();
    void SnapPosition();

    void AdjustForBodyCollider(FireEvent& event) const;
    void UpdateFiring();

    /// As last received, and as in use in this frame.
    State last_;
    State current_;
    Vec2 smoothRotation_{0, 0};
    Vec3 velocity_ = kZero;
    Handle<SceneObject> platform_;
    int platformId_ = 0;
    int platformIdLastFrame_ = 0;
    Vec3 lastPlatformPosition_ = kZero;
    float groundAltitude_ = -100000;
    int framesToDrop_ = 0;
    double timeOfBirth_ = 0;
    bool settled_ = false;
    /// Whether the owner's stream has said where it is.
    bool streamed_ = false;
    bool animated_ = true;
    Handle<SceneObject> aimingObject_;
    Handle<SceneObject> networkPositionMarker_;

    std::deque<FireEvent> fireEvents_;
    /// Outlasts its place in the queue, for a throw or a blow that takes effect later.
    FireEvent replayed_;
};

}  // namespace qv
