/*
 * Sets off a one-time blast: effects are spawned first, then the shock wave goes out, then the
 * sound plays. The wave gathers the colliders in reach and keeps one target for each root or
 * damage handler, before it shakes the local player and pushes and hurts the targets that no
 * static scenery covers. One linear falloff weighs the shake, the push and the damage. How a
 * target is hurt is left to the subclass, through TryDamage.
 */
#include "kit/weapons/Blast.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "kit/damage/Damageable.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(Blast, Component) {
    fields.add("Radius", &Blast::Radius)
        .add("Damage", &Blast::Damage)
        .add("DamageMode", &Blast::DamageMode)
        .add("AllowMultiDamage", &Blast::AllowMultiDamage)
        .add("force", &Blast::force)
        .add("cameraShake", &Blast::cameraShake)
        .add("effectTemplates", &Blast::effectTemplates)
        .add("Sound", &Blast::Sound)
        .add("SoundMinPitch", &Blast::SoundMinPitch)
        .add("SoundMaxPitch", &Blast::SoundMaxPitch);
}

namespace {

/// A blast on the ground would otherwise start its cover test inside the ground.
constexpr float kCoverLift = 0.1f;
/// The local player feels a blast out to this many of its radii.
constexpr float kShakeReach = 2.5f;
/// A push lifts a little, as blasts do.
constexpr float kPushLift = 0.4f;

}  // namespace

// With a radius of 8, a distance of 2 gives 1 - 2/8 = 0.75, and a distance of 10 gives -0.25,
// raised to 0. A radius of zero or less gives 0 without dividing.
float Blast::falloff(float distance, float radius) {
    return radius > 0 ? std::max(0.f, 1 - distance / radius) : 0.f;
}

void Blast::onWake() {
    ObjectEvents::SetSource.listen(this, [this](SceneObject* source) {
        source_ = source;
        // An original source that is already set is kept, so a later sender changes only source_.
        if (!originalSource_) originalSource_ = source;
    });
}

void Blast::DoExplode() {
    // A call made before onStart uses up the one explosion, and onStart then does nothing.
    if (exploded_) return;
    exploded_ = true;
    for (const Template* effect : effectTemplates) {
        if (effect) spawnEffect(*effect);
    }
    sendShockWave();
    SoundSet sound = Sound;
    sound.pitch = {SoundMinPitch, SoundMaxPitch};
    sound.playAt(object().position());
}

void Blast::spawnEffect(const Template& effect) {
    instantiate(effect, object().position(), object().rotation());
}

const SceneObject& Blast::victimOf(const Collider& part) const {
    return part.object().root();
}

void Blast::sendShockWave() {
    const Vec3 centre = object().position();
    const SceneObject& own = object().root();
    // Each whole, or each damage handler, is struck once, at the part of it nearest to the centre; in the order in
    // which they were found, so that a game goes the same way every time.
    std::vector<std::pair<const Tracked*, Collider*>> nearest;
    const auto distanceOf = [centre](const Collider* collider) {
        return glm::distance(centre, collider->object().position());
    };
    for (Collider* part : physics::overlapSphere(centre, Radius, qx_Layer::IgnoreWalkThru)) {
        if (part->isStatic || part->object().isWithin(own)) continue;
        const Damageable* handler = Damageable::GetDamageHandlerOfCollider(*part);
        // With AllowMultiDamage the key is the damage handler, or the collider itself where there
        // is none: two colliders of one handler count once, while two handlers under one root are
        // both struck. Without it the key is the root, so the whole figure is struck once.
        const Tracked* whole = AllowMultiDamage ? (handler ? static_cast<const Tracked*>(handler) : part)
                                                : static_cast<const Tracked*>(&victimOf(*part));
        const auto known = std::ranges::find(nearest, whole, &std::pair<const Tracked*, Collider*>::first);
        if (known == nearest.end()) {
            nearest.emplace_back(whole, part);
        } else if (distanceOf(part) < distanceOf(known->second)) {
            known->second = part;
        }
    }
    shakeLocalPlayer();
    for (const auto& [whole, target] : nearest) {
        // Cover is tested for the nearest part alone; if that part is covered, its whole gets
        // neither push nor damage.
        if (isCovered(*target)) continue;
        // The distance runs to the object's position, not to the collider's surface, so a large
        // collider that reaches into the sphere can have a share of 0. It is then not pushed, but
        // TryDamage is still called, with 0.
        const float share = falloff(glm::distance(centre, target->object().position()), Radius);
        push(*target, share);
        TryDamage(*target, share * Damage);
    }
}

void Blast::shakeLocalPlayer() const {
    qx_FPPlayerEventHandler* local = qx_LocalPlayer::hub();
    if (!local || cameraShake <= 0) return;
    // A radius of 8 shakes out to 20; at a distance of 10 the share is 0.5. It is sent times
    // cameraShake and capped at 1.
    const float share = falloff(glm::distance(object().position(), local->object().position()), Radius * kShakeReach);
    if (share > 0) local->CameraBombShake.send(std::min(1.f, share * cameraShake));
}

bool Blast::isCovered(const Collider& target) const {
    const Vec3 from = object().position() + kUp * kCoverLift;
    const QueryFilter filter = QueryFilter(qx_Layer::Scenery).without(&object().root());
    const std::optional<RayHit> cover = physics::castLine(from, target.bounds().center(), filter);
    // A hit on the target's own root is no cover, nor is one on anything that can move.
    return cover && cover->collider->isStatic && !cover->object().isWithin(target.object().root());
}

void Blast::push(Collider& target, float strength) const {
    RigidBody* body = target.body();
    if (!body || body->kinematic() || strength <= 0) return;
    // The lift is added to a unit vector and the sum is normalised again below, so it tilts the
    // push without adding speed. Mass plays no part, since the velocity is set directly.
    const Vec3 away = normalized(body->object().position() - object().position()) + kUp * kPushLift;
    body->setVelocity(body->velocity() + normalized(away) * force * strength);
}

}  // namespace qv
