#pragma once

#include <vector>

#include "kit/damage/qx_DamageInfo.h"
#include "kit/effects/SoundSet.h"

namespace qv {

class Collider;
class Template;

/// Something with health. It keeps the figures, dies once for each life and tells a match of both; whether a hit
/// counts is for the subclass to say. A subclass that overrides `onWake` or `onEnable` calls this class's too.
class Damageable : public Component {
public:
    /// Whom a hit on this collider hurts: the target of its `qx_DamageTransfer`, else the nearest handler above it.
    static Damageable* GetDamageHandlerOfCollider(const Collider& collider);

    Tenths MaxHealth() const { return maxHealth_; }
    void setMaxHealth(Tenths health) { maxHealth_ = health; }
    Tenths CurrentHealth() const { return currentHealth_; }
    /// On the master of an online match, no health left raises "TransmitKill" at once.
    void setCurrentHealth(Tenths health);

    /// Of the last recorded hit; the handler's own object while there is none.
    SceneObject& Source() const { return source_ ? *source_ : object(); }
    SceneObject& OriginalSource() const { return originalSource_ ? *originalSource_ : object(); }
    void setOriginalSource(SceneObject* source) { originalSource_ = source; }

    /// A hit from nowhere.
    virtual void Damage(Tenths amount);
    virtual void Damage(const qx_DamageInfo& hit) = 0;
    virtual void Die();
    /// Starts the next life.
    virtual void Reset();
    void RemoveBulletHoles();

    void onWake() override;
    /// What died and is brought back, by its respawner, starts its next life.
    void onEnable() override;

    std::vector<const Template*> DeathSpawnObjects;
    SoundSet DeathSound;
    /// The bounds of the random delay before an offline death.
    float MinDeathDelay = 0;
    float MaxDeathDelay = 0;
    double LastDamageTime = 0;
    /// Set by a bullet just before it deals its damage.
    bool isHeadshot = false;

protected:
    void recordSources(const qx_DamageInfo& hit);
    /// Takes a hit that counts off the health, with all that follows from it: online a hit of less than 1 counts as
    /// 1 and is announced by "TransmitDamage" (after "TransmitKill" for the last); the last hit kills, offline after
    /// the death delay, and starts the respawner's wait.
    void applyDamage(const qx_DamageInfo& hit);
    /// Plays the death sound and makes the death spawn objects.
    void leaveRemains();

private:
    void dieAndAwaitRespawn();

    Tenths maxHealth_ = 10;
    Tenths currentHealth_ = 10;
    Handle<SceneObject> source_;
    Handle<SceneObject> originalSource_;
};

}  // namespace qv
