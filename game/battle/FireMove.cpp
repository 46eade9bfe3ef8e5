/*
 * Grows a fire outwards from one point along separate spokes and burns colliders around that
 * point. extend() sets count_ and starts the spokes at even angles; spread() then moves one spoke
 * a step at a time, with a timer between steps, asking forward() for the next surface and
 * bCreate() whether the spoke gets a flame there. count_ has to be set before the first step,
 * because bCreate() works out the gaps between flames from it. The damage in onUpdate() runs on
 * its own clock and takes no account of the spokes.
 */
#include "game/battle/FireMove.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Timer.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "kit/bots/HitBox.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr float kLifeSeconds = 12;
constexpr float kBurnRadius = 5;
constexpr float kBurnInterval = 0.5f;
constexpr float kVolumeLostPerFrame = 0.025f;
/// From a flame's last particle to its removal.
constexpr float kFlameLingerSeconds = 5;
constexpr LayerMask kSurfaces = ~LayerMask::of(qx_Layer::IgnoreRaycast);

/// How many steps it takes to walk round a ring that is so many steps out.
int circumference(int steps) {
    // The result is cut down to a whole number: 1 step gives 6, 5 give 31 and 10 give 62. For 0
    // steps it is 0, and extend() then starts no spokes and never reaches its division by the
    // count.
    return static_cast<int>(2 * static_cast<float>(steps) * kPi);
}

}  // namespace

QV_COMPONENT(FireMove, Component) {
    fields.add("flameTemplates", &FireMove::flameTemplates)
        .add("radius", &FireMove::radius)
        .add("height", &FireMove::height)
        .add("level", &FireMove::level)
        .add("deltaTime", &FireMove::deltaTime)
        .add("duration", &FireMove::duration)
        .add("offsetHeight", &FireMove::offsetHeight)
        .add("offsetPanel", &FireMove::offsetPanel)
        .add("surfaceOffset", &FireMove::surfaceOffset)
        .add("Damage", &FireMove::Damage);
}

void FireMove::onWake() {
    audio_ = object().get<SoundSource>();
    ObjectEvents::SetSource.listen(this, [this](SceneObject* source) { SetSource(source); });
}

void FireMove::onStart() {
    startTime_ = Time::now();
    extend();
    after(kLifeSeconds, this, [this] { object().destroy(); });
}

void FireMove::attack(int level) {
    this->level = level;
    extend();
}

void FireMove::extend() {
    count_ = circumference(level);
    for (int place = 0; place < count_; ++place) {
        const Quat turn = aroundAxis(kUp, static_cast<float>(place) * 360 / static_cast<float>(count_));
        spread({object().position(), object().rotation() * turn, place, level}, 1);
    }
}

void FireMove::spread(Spoke spoke, int step) {
    if (step > spoke.steps || !forward(spoke)) return;
    if (bCreate(step, spoke.place)) placeFlame(spoke, step);
    after(deltaTime, this, [this, spoke, step] { spread(spoke, step + 1); });
}

bool FireMove::forward(Spoke& spoke) const {
    const Vec3 ahead = spoke.rotation * kForward;
    const Vec3 up = spoke.rotation * kUp;
    auto hit = physics::castRay({spoke.position + ahead * radius, ahead}, 2 * radius, kSurfaces);
    // A seam, kerb or step lower than the probe's height is no wall: the fire goes on over it instead of climbing
    // a face that ends at once.
    if (hit && !physics::castRay({spoke.position + up * height + ahead * radius, ahead}, 2 * radius, kSurfaces))
        hit.reset();
    // The ray starts one step ahead and 2 * height up and goes down 4 * height. With both fields
    // at 0.5 it lands 1 ahead and finds ground from 1 above to 1 below.
    if (!hit)
        hit = physics::castRay({spoke.position + (ahead * radius + up * height) * 2.f, -up}, 4 * height, kSurfaces);
    if (!hit) return false;
    spoke.position = hit->point + hit->normal * surfaceOffset;
    // Tilts the spoke by the turn that takes its up axis to the surface's normal, so that at a
    // wall the next step forward leads up it.
    spoke.rotation = rotationBetween(up, hit->normal) * spoke.rotation;
    return true;
}

// An inner ring has room for the flames of only every so many spokes.
bool FireMove::bCreate(int step, int place) const {
    // With count_ at 62, ring 1 gives 62 / 6, rounded to 10, ring 5 gives 2 and ring 10 gives 1,
    // so they hold 6, 31 and 62 flames. Adding the step below shifts the chosen spokes from ring
    // to ring. The test for 0 keeps the remainder from dividing by zero.
    const auto spacing = std::lrint(static_cast<float>(count_) / static_cast<float>(circumference(step)));
    return spacing != 0 && (step + place) % spacing == 0;
}

Vec3 FireMove::offsetPos(Quat rotation) const {
    const float sideways = rng().between(-offsetPanel, offsetPanel);
    const float ahead = rng().between(-offsetPanel, offsetPanel);
    return rotation * Vec3(sideways, rng().between(-offsetHeight, offsetHeight), ahead);
}

void FireMove::placeFlame(const Spoke& spoke, int step) const {
    if (flameTemplates.empty()) return;
    const Vec3 position = spoke.position + offsetPos(spoke.rotation);
    SceneObject& flame = instantiate(*rng().pick(flameTemplates), position, spoke.rotation);
    if (SceneObject* smoke = flame.find("Smoke"); smoke && Main::isMobile()) smoke->setActive(false);
    // The outer flames go out first. With the default fields a flame of step 1 is placed at 0 s
    // and stops at 7.8 s, while one of step 10 is placed at about 0.9 s, lasts 6 s and stops at
    // about 6.9 s.
    after(getDuration(step), flame, [&flame] { ParticleSystem::stopAll(flame); });
    after(getDuration(step) + kFlameLingerSeconds, flame, [&flame] { flame.destroy(); });
}

void FireMove::onUpdate() {
    if (Time::now() - startTime_ >= duration) {
        if (audio_) audio_->volume = std::max(audio_->volume - kVolumeLostPerFrame, 0.f);
        return;
    }
    if (Time::now() - damageTime_ <= kBurnInterval) return;
    damageTime_ = Time::now();
    const QueryFilter others = QueryFilter(qx_Layer::IgnoreWalkThru).without(&object().root());
    for (Collider* collider : physics::overlapSphere(object().position(), kBurnRadius, others)) {
        if (collider->alive() && !collider->isStatic) burn(*collider);
    }
}

void FireMove::burn(Collider& collider) {
    const qx_DamageInfo hit(Damage, &Source(), &OriginalSource(), DamageType::Explosion);
    const int layer = collider.object().layer();
    if (layer == qx_Layer::CPU) {
        auto* box = collider.object().get<Vireon::HitBox>();
        const auto* thrower = OriginalSource().get<Vireon::TargetScript>();
        // A bot is hurt through its hit box, and only if the one to blame has a TargetScript of
        // another team; otherwise the fire leaves it unharmed.
        if (box && thrower && box->owner() && box->owner()->myTeamID != thrower->myTeamID) box->Damage(hit);
        return;
    }
    Damageable* handler = Damageable::GetDamageHandlerOfCollider(collider);
    if (!handler || (layer == qx_Layer::Monster && handler->CurrentHealth() <= Tenths{})) return;
    handler->Damage(hit);
    const auto* monsterHandler = layer == qx_Layer::Monster ? dynamic_cast<MonsterDamageHandler*>(handler) : nullptr;
    if (monsterHandler && monsterHandler->monster) monsterHandler->monster->playHitSound();
}

}  // namespace qv
