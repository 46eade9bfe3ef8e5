#pragma once

#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class qx_FPPlayerEventHandler;

/// The player that this client controls. It streams its state, mirrors its activities and announces its shots to the
/// others, stands frozen between rounds, and leaves a match in which its ping is too high.
class qx_MPLocalPlayer : public qx_MPNetworkPlayer {
public:
    /// Null until this client has spawned.
    static qx_MPLocalPlayer* Instance() { return instance_.get(); }

    static void Freeze();
    static void UnFreeze();

    /// Null when its rig has no first-person hub; then it neither streams nor freezes.
    qx_FPPlayerEventHandler* FPPlayer() const;
    /// The view of what it stands on; 0 for none.
    int PlatformID() const;

    void SetPosition(Vec3 position) override;
    void SerializeState(net::StateStream& stream) override;

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

protected:
    void prepareShooter(Shooter& shooter, int weaponIndex) override;
    void ReceivePlayerRespawn(Vec3 position, Quat rotation) override;

private:
    static inline Handle<qx_MPLocalPlayer> instance_;

    void mirrorActivities();
    void checkPing() const;

    qx_Timer freezeTimer_;
};

}  // namespace qv
