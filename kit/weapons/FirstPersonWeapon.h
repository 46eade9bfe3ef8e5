#pragma once

#include "kit/camera/Spring.h"
#include "kit/effects/SoundSet.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

class Camera;
class ClipPlayer;

/// A weapon that the local rig also sees in its own hands. It hangs on springs: it lags behind turns, bobs with the
/// stride, kicks, and moves to the pose that the states ask for.
class FirstPersonWeapon : public qx_Weapon {
public:
    ClipPlayer* animation() const;
    /// The camera that draws it.
    Camera* weaponCamera() const;
    /// Fades into a clip from its beginning, and into the idle clip when it has ended; nothing for a missing one.
    void playClip(const std::string& clip, float fadeSeconds);

    SceneObject* model() override;
    void wield(bool raised) override;
    void kick(Vec3 metres, Vec3 degrees) override;

    void onWake() override;
    void onStart() override;
    void onLateUpdate() override;

    const Template* viewLook = nullptr;
    /// From the pose that is built into the model.
    Vec3 PositionOffset = kZero;
    Vec3 rotationOffset = kZero;
    /// Scales sway and bob; small while aiming.
    float looseness = 1;
    std::string idleClip = "Idle02";
    /// Played from its start on every shot; empty for a weapon whose own motor plays its firing.
    std::string fireClip = "Fire";
    SoundSet wieldSound;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void aimSprings();
    void returnToIdle();

    Handle<SceneObject> viewModel_;
    /// The angle of the stride, which grows by π with every step.
    float bobPhase_ = 0;
    double clipEnd_ = 0;
    Spring position_{20, 0.95f};
    Spring rotation_{17, 0.8f};
    Spring kickPosition_{30, 0.75f};
    Spring kickRotation_{26, 0.65f};
    std::string lastClip_;
};

}  // namespace qv
