#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "kit/damage/qx_DamageInfo.h"
#include "kit/effects/SoundSet.h"

namespace qv {

class Collider;

/// Goes off once, at its start: effects, a sound, and a shock wave that shakes, pushes and hurts whatever is within
/// its radius and not behind cover, less with distance.
class Blast : public Component {
public:
    /// What caused it, and who set that off; each is the blast's own object until it is set.
    SceneObject& Source() const { return source_ ? *source_ : object(); }
    SceneObject& OriginalSource() const { return originalSource_ ? *originalSource_ : object(); }
    void setOriginalSource(SceneObject* source) { originalSource_ = source; }

    void DoExplode();
    /// The share of the damage and the push that reaches a distance: all at the centre, none at the radius and
    /// beyond, never less than none.
    static float falloff(float distance, float radius);

    void onWake() override;
    void onStart() override { DoExplode(); }

    float Radius = 8;
    float Damage = 10;
    qv::DamageMode DamageMode = qv::DamageMode::DamageHandler;
    /// Off, only one target under each root object is hurt. On, every target is, but none twice.
    bool AllowMultiDamage = true;
    /// The speed that it gives what lies at its centre.
    float force = 10;
    float cameraShake = 1;
    std::vector<const Template*> effectTemplates;
    SoundSet Sound;
    float SoundMinPitch = 0.9f;
    float SoundMaxPitch = 1.1f;

protected:
    virtual void spawnEffect(const Template& effect);
    /// `amount` has the distance worked in.
    virtual void TryDamage(Collider& target, float amount) = 0;
    /// What a collider is a part of; a blast hurts each such whole once, at its nearest part.
    virtual const SceneObject& victimOf(const Collider& part) const;

private:
    void sendShockWave();
    void shakeLocalPlayer() const;
    bool isCovered(const Collider& target) const;
    void push(Collider& target, float strength) const;

    Handle<SceneObject> source_;
    Handle<SceneObject> originalSource_;
    bool exploded_ = false;
};

}  // namespace qv
