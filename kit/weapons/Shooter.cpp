/*
 * Carries a shot from the trigger to the projectile. While the attack is held, onUpdate attempts
 * Fire every frame; tryFire checks the pace, the reload and the ammunition, and Fire plays sound
 * and recoil and leads to release, at once or after a delay. There the projectiles are made and
 * armed, and a thrown weapon is lowered until ReWield raises it. Avatars of other players take the
 * same path without the pace and ammunition checks. Timers hold the delayed steps, and onDisable
 * cancels them.
 */
#include "kit/weapons/Shooter.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "kit/camera/FirstPersonCamera.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"
#include "kit/weapons/HitscanBullet.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(Shooter, RigComponent) {
    fields.add("projectile", &Shooter::projectile)
        .add("projectileCount", &Shooter::projectileCount)
        .add("ProjectileFiringRate", &Shooter::ProjectileFiringRate)
        .add("ProjectileSpawnDelay", &Shooter::ProjectileSpawnDelay)
        .add("spread", &Shooter::spread)
        .add("spreadScale", &Shooter::spreadScale)
        .add("range", &Shooter::range)
        .add("launchSpeed", &Shooter::launchSpeed)
        .add("MotionPositionRecoil", &Shooter::MotionPositionRecoil)
        .add("MotionRotationRecoil", &Shooter::MotionRotationRecoil)
        .add("viewRecoil", &Shooter::viewRecoil)
        .add("recoil", &Shooter::recoil)
        .add("shell", &Shooter::shell)
        .add("shellDelay", &Shooter::shellDelay)
        .add("fireSound", &Shooter::fireSound)
        .add("dryFireSound", &Shooter::dryFireSound);
}

namespace {

constexpr std::string_view kMuzzle = "Muzzle";
constexpr std::string_view kShellExit = "Shell";
/// From a throw to taking up the next grenade, in one's own hands and on an avatar.
constexpr float kRewieldSeconds = 1;
constexpr float kAvatarRewieldSeconds = 0.5f;
/// Where a spent case flies, in the weapon's own space, in metres a second.
constexpr Vec3 kShellThrow{1.2f, 1.5f, -0.2f};

}  // namespace

// For steps that cannot go on without a weapon. CanFire looks it up by itself, so that a missing
// one there means false and not an exception.
qx_Weapon& Shooter::weapon() const {
    auto* found = object().get<qx_Weapon>();
    if (!found) throw Error("{} has no weapon", label());
    return *found;
}

bool Shooter::CanFire() const {
    const auto* held = object().get<qx_Weapon>();
    // An avatar replays shots that its owner's client has already fired, at whatever pace they come.
    return held && held->wielded() && (Time::now() >= nextFireTime_ || !Player().IsLocalPlayer);
}

SceneObject& Shooter::view() const {
    if (!Player().IsLocalPlayer) return object();
    // The eyes: the main camera, else the first camera that does not draw only the weapon.
    Camera* eyes = nullptr;
    for (Camera* camera : Player().object().getAllInChildren<Camera>()) {
        // The tag wins wherever the camera stands in the order; the fallback counts only when the
        // whole loop has found no main camera.
        if (camera->object().tag() == "MainCamera") return camera->object();
        if (!eyes && camera->cullingMask != LayerMask::of(qx_Layer::Weapon)) eyes = camera;
    }
    return eyes ? eyes->object() : object();
}

Vec3 Shooter::firePosition() const {
    // A provider, when set, replaces the view altogether, so a shot can start from a position
    // given from elsewhere.
    return firePositionProvider ? firePositionProvider() : view().position();
}

Quat Shooter::fireRotation() const {
    return fireRotationProvider ? fireRotationProvider() : view().rotation();
}

Quat Shooter::applySpread(Quat aim, int seed, int projectile) const {
    const float cone = spread * spreadScale;
    if (cone <= 0) return aim;
    // Every projectile of a shot has its own draw of the same sequence.
    Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    Vec2 offset{0, 0};
    // Projectile 2 takes the third draw. Its direction depends only on the seed and its index, so
    // equal seeds give equal patterns.
    for (int draw = 0; draw <= projectile; ++draw) offset = random.inCircle();
    // The offset is applied after the aim, in the aim's own space. With a cone of 2, an offset of
    // (0.5, -0.25) turns it by (-0.5, 1, 0) degrees.
    return aim * fromEuler({offset.y * cone, offset.x * cone, 0});
}

void Shooter::bindEvents(qx_PlayerEventHandler& player) {
    player.Fire.bind(this, &Shooter::tryFire);
}

void Shooter::onUpdate() {
    qx_PlayerEventHandler& player = Player();
    if (!player.IsLocalPlayer) return;
    // Attempted in every frame; CanFire holds the shots to their pace.
    if (player.Attack.active()) player.Fire.attempt();
    // Once the last round has left, the weapon reloads as soon as it could fire again.
    const bool spent = player.CurrentWeaponMaxAmmoCount.get() > 0 && player.CurrentWeaponAmmoCount.get() == 0 &&
                       player.CurrentWeaponClipCount.get() > 0;
    if (spent && CanFire() && !player.Reload.active() && !player.SetWeapon.active()) player.AutoReload.attempt();
}

void Shooter::onDisable() {
    releaseTimer_.cancel();
    shellTimer_.cancel();
    // The timer that would have cleared this state is about to be cancelled, so the state must be
    // cleared here or it would stay on.
    if (rewieldTimer_.active()) Player().setState("ReWield", false);
    rewieldTimer_.cancel();
}

bool Shooter::tryFire() {
    qx_PlayerEventHandler& player = Player();
    // This comes before DepleteAmmo, so that an attempt that cannot fire costs no round.
    if (!CanFire() || player.Reload.active()) return false;
    // The rounds of another player's avatar are counted on that player's own client.
    if (player.IsLocalPlayer && !player.DepleteAmmo.attempt()) {
        dryFire();
        return false;
    }
    // Despite its name, ProjectileFiringRate is the seconds between shots: 0.1 allows at most ten
    // a second.
    nextFireTime_ = Time::now() + ProjectileFiringRate;
    Fire();
    return true;
}

void Shooter::Fire() {
    play(fireSound);
    applyRecoil();
    if (ProjectileSpawnDelay > 0) {
        releaseTimer_.schedule(ProjectileSpawnDelay, this, [this] { release(); });
    } else {
        release();
    }
    const WeaponType kind = weapon().AnimationType;
    // Blades, throws and rockets leave no case behind.
    if (shell && kind != WeaponType::Melee && kind != WeaponType::Thrown && kind != WeaponType::Rocket) {
        if (shellDelay > 0) {
            shellTimer_.schedule(shellDelay, this, [this] { ejectShell(); });
        } else {
            ejectShell();
        }
    }
}

void Shooter::dryFire() {
    // A dry shot uses up the same interval as a real one, and stopping the attack keeps a held
    // trigger from clicking on.
    nextFireTime_ = Time::now() + ProjectileFiringRate;
    play(dryFireSound);
    qx_PlayerEventHandler& player = Player();
    player.DryFire.send();
    player.Attack.forceStop();
    player.AutoReload.attempt();
}

void Shooter::release() {
    if (networkSend) networkSend();
    const Vec3 position = firePosition();
    const Quat rotation = fireRotation();
    // One seed serves the whole shot, and the index tells its projectiles apart. Without a
    // provider the seed is a running count, so each shot draws a new pattern.
    const int seed = fireSeedProvider ? fireSeedProvider() : ++shots_;
    if (projectile) {
        // A count of zero or less still makes one projectile.
        for (int index = 0; index < std::max(projectileCount, 1); ++index) {
            arm(instantiate(*projectile, position, applySpread(rotation, seed, index)));
        }
    }
    if (SceneObject* muzzle = weapon().node(kMuzzle)) {
        // The loop runs over a copy of the list, so a flash that changes the muzzle's children
        // does not disturb it.
        for (SceneObject* flash : std::vector(muzzle->children())) {
            // A flash that nothing listens on has its particles played directly.
            if (!ObjectEvents::Shoot.send(*flash)) ParticleSystem::playAll(*flash);
        }
    }
    released.send();
    if (weapon().AnimationType == WeaponType::Thrown) {
        Player().setState("ReWield", true);
        // Lowered, the weapon fails CanFire, so nothing more can be thrown before ReWield raises
        // it.
        weapon().wield(false);
        const float seconds = Player().IsLocalPlayer ? kRewieldSeconds : kAvatarRewieldSeconds;
        rewieldTimer_.schedule(seconds, this, [this] { ReWield(); });
    }
}

void Shooter::ReWield() {
    qx_PlayerEventHandler& player = Player();
    player.setState("ReWield", false);
    if (player.IsLocalPlayer) {
        player.RefillCurrentWeapon.attempt();
        // With no round left after the refill, the local player's weapon stays down. An avatar is
        // raised regardless, as its count is not kept here.
        if (player.CurrentWeaponAmmoCount.get() <= 0) return;
    }
    weapon().wield(true);
    player.Wield.send(weapon().index);
}

void Shooter::arm(SceneObject& made) {
    SceneObject& shooter = Player().object();
    if (auto* bullet = made.get<HitscanBullet>()) {
        bullet->SetSource(&shooter);
        // A range of 0 leaves the bullet with its own. This must happen before the bullet's late
        // update, which scans and destroys it.
        if (range > 0) bullet->Range = range;
    } else {
        ObjectEvents::SetSource.send(made, &shooter);
    }
    // A launchSpeed of 0 leaves the body's velocity as it was made.
    if (RigidBody* body = made.get<RigidBody>(); body && launchSpeed > 0)
        body->setVelocity(made.forward() * launchSpeed);
}

void Shooter::applyRecoil() {
    // The weapon kicks for every player; only the local player's view recoils as well.
    weapon().kick(MotionPositionRecoil, MotionRotationRecoil);
    if (!Player().IsLocalPlayer || viewRecoil == kZero) return;
    if (auto* eyes = Player().object().getInChildren<FirstPersonCamera>()) eyes->addRecoil(viewRecoil * recoil);
}

void Shooter::ejectShell() {
    SceneObject* exit = weapon().node(kShellExit);
    SceneObject& from = exit ? *exit : object();
    // Fire checks that shell is set before it calls or schedules this.
    SceneObject& made = instantiate(*shell, from.position(), from.rotation());
    if (RigidBody* body = made.get<RigidBody>()) {
        // One generator is shared by all shooters and kept apart from the shot's seed, so thrown
        // cases never alter the spread.
        static Random scatterRandom(0x5E11);
        const Vec3 scatter = scatterRandom.inSphere() * 0.3f;
        // The throw is given in the exit's own space and turned into the world's, so cases leave
        // on the same side whichever way the weapon points.
        body->setVelocity(from.rotation() * (kShellThrow + scatter));
    }
}

void Shooter::play(const SoundSet& sound) const {
    sound.playAt(object().position());
}

}  // namespace qv
