/*
 * Fires single bullets for as long as the trigger is pulled. `readyTime_` holds back the next
 * shot, whether for the gap within a burst, the pause after it or a reload, while `reloadedTime_`
 * marks reloads alone, so that `reloading` stays false in a mere pause. `fire` creates and aims
 * one bullet, then tells the body and the combatant on the same object, which is how a shot is
 * seen and heard.
 */
#include "kit/bots/GunScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "kit/bots/Body.h"
#include "kit/bots/Bullet.h"
#include "kit/bots/Senses.h"

namespace qv::Vireon {

QV_COMPONENT(GunScript, Component) {
    fields.add("weaponObject", &GunScript::weaponObject)
        .add("bullet", &GunScript::bullet)
        .add("muzzleFlash", &GunScript::muzzleFlash)
        .add("shotSound", &GunScript::shotSound)
        .add("reloadSound", &GunScript::reloadSound)
        .add("damage", &GunScript::damage)
        .add("shotInterval", &GunScript::shotInterval)
        .add("burstShots", &GunScript::burstShots)
        .add("burstPause", &GunScript::burstPause)
        .add("magazine", &GunScript::magazine)
        .add("reloadTime", &GunScript::reloadTime);
}

namespace {

/// Bots allow for only this share of a target's movement, so it pays to keep moving.
constexpr float kLead = 0.5f;
constexpr float kLowMagazine = 0.5f;

}  // namespace

void GunScript::onWake() {
    muzzle_ = weaponObject->findDescendant("Muzzle");
    rounds_ = magazine;
}

void GunScript::pullTrigger(Vec3 point, Vec3 targetVelocity, float error) {
    if (!running() || Time::now() < readyTime_) return;
    const Vec3 eye = object().require<Combatant>().head();
    if (!isInPlainSight(eye, point)) return;

    // The barrel may be poking through a wall, or lie behind the cover that the bot is looking over.
    const Vec3 muzzle = muzzle_->position();
    // The shot leaves from the muzzle only if the eye sees it, it sees the point, and the point is
    // more than twice as far from the eye as the muzzle is; otherwise it leaves from the eye.
    const bool muzzleIsFree = isInPlainSight(eye, muzzle) && isInPlainSight(muzzle, point) &&
                              glm::distance(eye, point) > 2 * glm::distance(eye, muzzle);
    fire(muzzleIsFree ? muzzle : eye, point, targetVelocity, error);

    if (burstLeft_ == 0) burstLeft_ = rng().integer(static_cast<int>(burstShots.x), static_cast<int>(burstShots.y));
    // For a burst of 3 the count goes 2, 1, 0: two short intervals and then a pause, after which a
    // new length is drawn.
    readyTime_ = Time::now() + (--burstLeft_ > 0 ? shotInterval : rng().between(burstPause.x, burstPause.y));
    // Must come last, since `reload` replaces the ready time and the burst count just set.
    if (--rounds_ == 0) reload();
}

void GunScript::fire(Vec3 origin, Vec3 point, Vec3 targetVelocity, float error) {
    Bullet& shot = instantiate(*bullet, origin, kNoRotation).require<Bullet>();
    // At 26 metres a bullet of speed 130 flies for 0.2 seconds; a target moving at 5 covers 1
    // metre in that time, and the shot is aimed 0.5 ahead of it.
    const Vec3 ahead = point + targetVelocity * (kLead * glm::distance(origin, point) / shot.speed);
    const Vec2 stray = rng().inCircle() * error;
    shot.object().setRotation(lookRotation(ahead - origin) * fromEuler({stray.y, stray.x, 0}));
    shot.m_Source = object();
    shot.damage = damage;

    if (muzzleFlash) instantiate(*muzzleFlash, muzzle_.get());
    shotSound.playAt(origin);
    object().require<Body>().showShot();
    object().require<Combatant>().makeNoise();
    ++shotsFired_;
}

void GunScript::topUp() {
    if (static_cast<float>(rounds_) < kLowMagazine * static_cast<float>(magazine)) reload();
}

void GunScript::reload() {
    // Filled as the reload begins, with `readyTime_` keeping the gun silent until it is over; a
    // `topUp` meanwhile finds a full magazine and does not start again.
    rounds_ = magazine;
    burstLeft_ = 0;
    readyTime_ = reloadedTime_ = Time::now() + reloadTime;
    reloadSound.playAt(object().position());
    object().require<Body>().showReload();
}

bool GunScript::reloading() const {
    return Time::now() < reloadedTime_;
}

}  // namespace qv::Vireon
