#pragma once

#include "engine/core/Template.h"
#include "kit/effects/SoundSet.h"

namespace qv::Vireon {

/// A bot's gun. While its trigger is pulled it fires bullets in bursts, and reloads when its magazine is empty.
class GunScript : public Component {
public:
    /// The model in the bot's hands, with a descendant "Muzzle".
    Handle<SceneObject> weaponObject;
    /// Its root carries a `Bullet`.
    const Template* bullet = nullptr;
    const Template* muzzleFlash = nullptr;
    SoundSet shotSound;
    SoundSet reloadSound;

    float damage = 1;
    float shotInterval = 0.11f;
    /// The least and the most of each.
    Vec2 burstShots{3, 6};
    Vec2 burstPause{0.4f, 0.9f};
    int magazine = 30;
    float reloadTime = 2.2f;

    /// Fires if it is ready and has a line of fire; `error` is in degrees. Call it in every frame of a fight.
    void pullTrigger(Vec3 point, Vec3 targetVelocity, float error);
    /// Reloads in a quiet moment, if the magazine is running low.
    void topUp();
    bool reloading() const;
    int shotsFired() const { return shotsFired_; }

    void onWake() override;

private:
    void fire(Vec3 origin, Vec3 point, Vec3 targetVelocity, float error);
    void reload();

    Handle<SceneObject> muzzle_;
    int rounds_ = 0;
    int burstLeft_ = 0;
    int shotsFired_ = 0;
    double readyTime_ = 0;
    double reloadedTime_ = 0;
};

}  // namespace qv::Vireon
