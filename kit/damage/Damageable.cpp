/*
 * Carries a hit that a subclass has accepted through to its end: health, announcements to a match,
 * death and the wait for a respawn. applyDamage() is the way in, and reaching 0 leads on to Die(),
 * at once online and after a delay offline. An object with a Respawner is only switched off, and
 * being enabled again with no health left starts its next life; one without is destroyed.
 */
#include "kit/damage/Damageable.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "kit/damage/qx_DamageTransfer.h"
#include "kit/effects/SurfaceEffects.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/spawning/Respawner.h"

namespace qv {

QV_COMPONENT(Damageable, Component) {
    fields.add("DeathSpawnObjects", &Damageable::DeathSpawnObjects)
        .add("DeathSound", &Damageable::DeathSound)
        .add("MinDeathDelay", &Damageable::MinDeathDelay)
        .add("MaxDeathDelay", &Damageable::MaxDeathDelay);
}

namespace {

/// Online no hit is too small to count.
constexpr Tenths kLeastOnlineHit = 1;

}  // namespace

Damageable* Damageable::GetDamageHandlerOfCollider(const Collider& collider) {
    const auto* transfer = collider.object().get<qx_DamageTransfer>();
    // A transfer that is disabled or has no target is passed over, and the search goes up from the
    // collider as if it were not there.
    if (transfer && transfer->enabled()) {
        if (Damageable* target = transfer->target()) return target;
    }
    return collider.object().getInParents<Damageable>();
}

void Damageable::onWake() {
    currentHealth_ = maxHealth_;
}

void Damageable::onEnable() {
    // Only the dead are reset, so a wounded object that is switched off and on again keeps its
    // wounds.
    if (currentHealth_ <= Tenths{}) Reset();
}

void Damageable::setCurrentHealth(Tenths health) {
    currentHealth_ = health;
    if (qx_Gameplay::IsMultiplayer && qx_Gameplay::IsMaster() && currentHealth_ <= Tenths{}) {
        GlobalEvents::TransmitKill.emit(object().root());
    }
}

void Damageable::Damage(Tenths amount) {
    // Goes through the subclass's Damage(), so its rules on what counts hold for these hits too.
    Damage(qx_DamageInfo(amount, nullptr, DamageType::Unknown));
}

void Damageable::recordSources(const qx_DamageInfo& hit) {
    // A hit that names nobody leaves the earlier names in place, so the last known source still
    // gets the blame.
    if (hit.Source) source_ = hit.Source;
    if (hit.OriginalSource) originalSource_ = hit.OriginalSource;
}

void Damageable::applyDamage(const qx_DamageInfo& hit) {
    LastDamageTime = Time::now();
    Tenths amount = hit.Damage;
    // Online even a hit of 0 takes 1 off, while offline it takes nothing.
    if (qx_Gameplay::IsMultiplayer) amount = std::max(amount, kLeastOnlineHit);
    // A killing hit leaves the body at 0, never below, so that what is shown and sent stays a health.
    setCurrentHealth(std::clamp(currentHealth_ - amount, Tenths{}, std::max(maxHealth_, Tenths{})));
    if (qx_Gameplay::IsMultiplayer) {
        SceneObject* blamed = hit.OriginalSource ? hit.OriginalSource.get() : hit.Source.get();
        GlobalEvents::TransmitDamage.emit(object().root(), blamed, amount.value());
    }
    if (currentHealth_ <= Tenths{}) dieAndAwaitRespawn();
}

void Damageable::dieAndAwaitRespawn() {
    const auto dieForGood = [this] {
        Die();
        if (Respawner* respawner = object().get<Respawner>()) respawner->Die();
    };
    if (qx_Gameplay::IsMultiplayer) {
        dieForGood();
        return;
    }
    // The two bounds may be set in either order; when they are equal, the delay is exactly that.
    const float low = std::min(MinDeathDelay, MaxDeathDelay);
    const float high = std::max(MinDeathDelay, MaxDeathDelay);
    after(high > low ? rng().between(low, high) : low, this, dieForGood);
}

void Damageable::Die() {
    if (!running()) return;
    // Must come before the object is switched off or destroyed, since the remains take its
    // position and rotation.
    leaveRemains();
    if (object().get<Respawner>()) {
        // The same object will come back, and would otherwise still show the marks of its last
        // life.
        RemoveBulletHoles();
        object().setActive(false);
    } else {
        object().destroy();
    }
}

void Damageable::leaveRemains() {
    DeathSound.playAt(object().position());
    for (const Template* remains : DeathSpawnObjects) {
        if (!remains) continue;
        SceneObject& made = instantiate(*remains, object().position(), object().rotation());
        // Hands on whoever is behind the last recorded hit, or this object itself if there is
        // none, so that what the remains do can be laid to someone.
        ObjectEvents::SetSource.send(made, &OriginalSource());
    }
}

void Damageable::Reset() {
    // The sources are cleared along with the refill, so that a new life does not blame those who
    // ended the last.
    currentHealth_ = maxHealth_;
    source_ = nullptr;
    originalSource_ = nullptr;
}

void Damageable::RemoveBulletHoles() {
    SurfaceEffects::removeHoles(object());
}

}  // namespace qv
