#pragma once

#include <functional>

#include "engine/core/Template.h"
#include "kit/effects/SoundSet.h"
#include "kit/events/RigComponent.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class qx_Weapon;

/// Fires the weapon on its object: projectiles with a repeatable spread, flash, shell, sound and recoil.
/// On the local rig it fires for as long as `Attack` runs; on an avatar only for the hub's `Fire` attempt.
class Shooter : public RigComponent {
public:
    qx_Weapon& weapon() const;
    bool CanFire() const;

    /// Where a shot starts, and its direction before the spread: the view, unless a provider says otherwise.
    Vec3 firePosition() const;
    Quat fireRotation() const;
    /// The same seed turns a projectile the same way on every client.
    Quat applySpread(Quat aim, int seed, int projectile = 0) const;

    void onUpdate() override;
    void onDisable() override;

    /// For a match to fill in. `networkSend` is called for every shot, before the providers are asked.
    std::function<void()> networkSend;
    std::function<int()> fireSeedProvider;
    std::function<Vec3()> firePositionProvider;
    std::function<Quat()> fireRotationProvider;

    const Template* projectile = nullptr;
    int projectileCount = 1;
    /// The seconds between two shots.
    float ProjectileFiringRate = 0.1f;
    /// From the start of the swing or throw to its effect.
    float ProjectileSpawnDelay = 0;
    /// The half-angle of the cone in degrees, and the factor that the states put on it.
    float spread = 0;
    float spreadScale = 1;
    /// How far a bullet reaches; 0 leaves it the reach of its own template.
    float range = 0;
    /// The speed, in metres a second, that a thrown or launched body leaves with.
    float launchSpeed = 0;

    /// Of the weapon in the hands, and of the view; `recoil` scales the last.
    Vec3 MotionPositionRecoil = kZero;
    Vec3 MotionRotationRecoil = kZero;
    Vec3 viewRecoil = kZero;
    float recoil = 1;

    const Template* shell = nullptr;
    float shellDelay = 0;
    SoundSet fireSound;
    SoundSet dryFireSound;

    /// Sent as a shot leaves the weapon.
    Message<> released;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    /// One shot, whose round has already been taken from the magazine.
    virtual void Fire();
    /// Tells a new projectile who fired it.
    virtual void arm(SceneObject& projectile);
    /// A while after a throw, takes up the next of what was thrown when there is one; the state "ReWield" lasts
    /// until then.
    virtual void ReWield();

private:
    bool tryFire();
    void dryFire();
    void release();
    void applyRecoil();
    void ejectShell();
    void play(const SoundSet& sound) const;

    SceneObject& view() const;

    double nextFireTime_ = 0;
    /// Seeds the spread when no provider does.
    int shots_ = 0;
    qx_Timer releaseTimer_;
    qx_Timer shellTimer_;
    qx_Timer rewieldTimer_;
};

}  // namespace qv
