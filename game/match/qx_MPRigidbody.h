#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Listeners.h"
#include "net/NetworkBehaviour.h"

namespace qv {

class Collider;
class MovingPlatform;
class RigidBody;

/// A level object that moves by physics and looks the same on every client: the master simulates it and streams its
/// pose, and the others hold it kinematic and follow.
class qx_MPRigidbody : public net::NetworkBehaviour {
public:
    static void RefreshMasterControlAll();

    RigidBody* Body() const;
    virtual void RefreshMasterControl();
    /// On the master: gives way under each player who stands on it, so that nobody is stuck in it.
    void Nudge();

    void SerializeState(net::StateStream& stream) override;

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    virtual bool streamsRotation() const { return true; }

    /// The master's last word; until it comes, the body's own pose.
    Vec3 lastPosition_ = kZero;
    Quat lastRotation_ = kNoRotation;
};

/// A moving platform, which only the master drives; the others ask it to set off.
class qx_MPMovingPlatform : public qx_MPRigidbody, public TriggerListener {
public:
    void RefreshMasterControl() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

protected:
    bool streamsRotation() const override { return rotating_; }

private:
    MovingPlatform* platform() const;
    void RequestAutoStart(net::Sender sender);

    bool rotating_ = false;
};

/// A body that players push: the pusher's client asks, and the master pushes if the push is plausible.
class qx_MPPushableRigidbody : public qx_MPRigidbody {
public:
    enum class PushForceMode { SameAsController, Simplified, Kinetic };

    void Push(Vec3 direction, Vec3 point);

    void onWake() override;

    PushForceMode PhysicsPushMode = PushForceMode::SameAsController;
    float MinPushInterval = 0.05f;

private:
    void RequestPushRigidBody(Vec3 direction, Vec3 point, net::Sender sender);

    double nextAllowedPushTime_ = 0;
};

/// A platform switch that, on a client that is not the master, asks the master to be used.
class qx_MPPlatformSwitch : public net::NetworkBehaviour {
public:
    void ClientTryInteract();

    void onWake() override;

private:
    void RequestInteraction(net::Sender sender);
};

/// Keeps players from standing on one another's heads: two players who come together from above stop colliding until
/// they are apart again.
class qx_MPPlayerCollisionManager : public net::NetworkBehaviour {
public:
    void onUpdate() override;

    float CheckInterval = 1;
    float RestoreInterval = 3;
    float PlayerHeight = 2;

private:
    void checkCollisions();
    void restoreCollisions();

    double nextAllowedCheckTime_ = 0;
    double nextAllowedRestoreTime_ = 0;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> collidersToRestore_;
};

}  // namespace qv
