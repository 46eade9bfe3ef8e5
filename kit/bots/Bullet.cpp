/*
 * Moves a bullet by casting a ray over the stretch that it covers in each update, so that nothing
 * thin is skipped at speed. Without a hit it checks whether it passed close by a player; with one
 * it reports to `onStrike` and then lets the subclass do the harm. A hit or the end of its range
 * disables it and schedules its removal.
 */
#include "kit/bots/Bullet.h"

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "kit/bots/Combatant.h"
#include "kit/effects/SurfaceEffects.h"
#include "kit/events/qx_Layer.h"

namespace qv::Vireon {

QV_COMPONENT(Bullet, Component) {
    fields.add("speed", &Bullet::speed)
        .add("range", &Bullet::range)
        .add("impulse", &Bullet::impulse)
        .add("whizz", &Bullet::whizz);
}

namespace {

constexpr LayerMask kBlockers = qx_Layer::IgnoreWalkThru & ~LayerMask::of(qx_Layer::Weapon, qx_Layer::Ragdoll);
constexpr float kWhizzDistance = 1.5f;
/// A spent bullet stays until its trail has faded.
constexpr float kLingerSeconds = 0.1f;

}  // namespace

void Bullet::onUpdate() {
    const Ray flight{object().position(), object().forward()};
    if (flown_ == 0) {
        origin_ = flight.origin;
        if (onLeave) onLeave(*this);
    }
    const float step = speed * Time::delta();
    // At 130 metres a second and 60 frames a second one step is about 2.2 metres. The shooter is
    // left out because a shot may start at its own eye.
    const auto hit = physics::castRay(flight, step, QueryFilter(kBlockers).without(m_Source.get()));
    object().setPosition(hit ? hit->point : flight.at(step));
    flown_ += step;
    if (!hit) whizzPast(flight, step);
    if (!hit && flown_ < range) return;

    // Without this the bullet would fly on, and could strike again, while its trail fades.
    setEnabled(false);
    object().destroy(kLingerSeconds);
    if (!hit) return;
    if (onStrike) onStrike(*this, origin_, *hit);
    ApplyDamage(*hit);
}

void Bullet::strike(const RayHit& hit) const {
    if (hit.object().layer() != qx_Layer::LocalPlayer) SurfaceEffects::impact(hit, hit.collider->isStatic);
    if (RigidBody* body = hit.collider->body()) body->push(object().forward() * impulse, hit.point);
}

void Bullet::whizzPast(const Ray& flight, float length) {
    for (const Combatant* listener : Combatant::all()) {
        if (whizzed_ || listener->object().layer() != qx_Layer::LocalPlayer) continue;
        const float abreast = glm::dot(listener->head() - flight.origin, flight.direction);
        const Vec3 nearest = flight.at(abreast);
        // Counts only in the update in which the bullet draws level with the head: with a step of
        // 2.2, a head 1.5 ahead counts now and one 3 ahead waits for the next.
        whizzed_ = abreast >= 0 && abreast < length && glm::distance(nearest, listener->head()) < kWhizzDistance;
        if (whizzed_) whizz.playAt(nearest);
    }
}

}  // namespace qv::Vireon
