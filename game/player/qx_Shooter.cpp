#include "game/player/qx_Shooter.h"

#include <cmath>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/player/qx_Bullet.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/inventory/qx_ItemIdentifier.h"
#include "kit/weapons/FirstPersonWeapon.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_Shooter, Shooter) {
    fields.add("damage", &qx_Shooter::damage)
        .add("teamNumber", &qx_Shooter::teamNumber)
        .add("AnimationBolt", &qx_Shooter::AnimationBolt)
        .add("boltSound", &qx_Shooter::boltSound);
}

namespace {

/// The catalogue rates weapons on a scale of its own; a projectile's damage is this share of it.
constexpr float kCatalogueShare = 0.08f;
constexpr const char* kRocket = "RPG-7(Clone)/rpg/rocket";
/// The bolt is worked this long after a shot.
constexpr float kBoltDelay = 0.3f;
constexpr float kBoltFade = 0.1f;
/// After the last grenade the hands take up another weapon this much later.
constexpr float kRewieldSeconds = 1;

/// The slot that hands take up after the last grenade: what the mode is played with.
int fallbackSlot() {
    const BattleMgr& battle = BattleMgr::getInstance();
    if (battle.isMode(GameModeType::PistolMatch)) return WeaponEquipType::Secondary;
    if (battle.isMode(GameModeType::Knives)) return WeaponEquipType::Melee;
    return WeaponEquipType::Primary;
}

}  // namespace

float qx_Shooter::damageFor(int catalogueDamage) {
    const float damage = static_cast<float>(catalogueDamage) * kCatalogueShare;
    return std::nearbyint(damage * 100) / 100;
}

void qx_Shooter::onWake() {
    Shooter::onWake();
    const qx_ItemIdentifier* item = object().get<qx_ItemIdentifier>();
    const WeaponPo* record = item ? WeaponMgr::getInstance().getWeaponByItemType(item->Type) : nullptr;
    if (record) damage = damageFor(record->damage);
    // A throw counts once the grenade has left the hand, and a switch before that counts none.
    released.bind(this, [this] {
        if (Player().IsLocal() && weapon().AnimationType == WeaponType::Thrown) afterThrow();
    });
}

void qx_Shooter::Fire() {
    if (!AnimationBolt.empty()) after(kBoltDelay, this, [this] { Bolt(); });
    Shooter::Fire();
    if (!Player().IsLocal()) return;
    const WeaponType type = weapon().AnimationType;
    if (type == WeaponType::Thrown) return;
    qx_SimpleCrosshair* crosshair = qx_SimpleCrosshair::find();
    if (crosshair && !crosshair->Hide) crosshair->fireOneShot(ProjectileFiringRate);
    if (type == WeaponType::Rocket)
        if (SceneObject* rocket = object().find(kRocket)) rocket->setActive(false);
    BattleMgr::getInstance().shots += 1;
}

/// A reload that has begun meanwhile leaves the bolt alone.
void qx_Shooter::Bolt() {
    if (Player().Reload.active()) return;
    auto* firstPerson = dynamic_cast<FirstPersonWeapon*>(&weapon());
    ClipPlayer* clips = firstPerson ? firstPerson->animation() : nullptr;
    if (!clips) return;
    if (!clips->hasClip(AnimationBolt)) {
        log::error(
            "Error ({}) No animation named '{}' is listed in this prefab. Make sure the prefab has an "
            "'Animation' component which references all the clips you wish to play on the weapon.",
            label(), AnimationBolt);
        return;
    }
    firstPerson->playClip(AnimationBolt, kBoltFade);
    boltSound.play();
}

/// The last grenade thrown, the hands take up what the mode is played with.
void qx_Shooter::afterThrow() {
    BattleMgr::getInstance().throwerCount += 1;
    after(kRewieldSeconds, this, [this] {
        qx_PlayerEventHandler& player = Player();
        if (player.Dead.active() || player.CurrentWeaponType.get() != WeaponType::Thrown) return;
        if (player.CurrentWeaponAmmoCount.get() > 0) return;
        BattleMgr::setWeaponByType(fallbackSlot());
    });
}

void qx_Shooter::arm(SceneObject& projectile) {
    Shooter::arm(projectile);
    if (auto* bullet = projectile.get<qx_Bullet>()) bullet->SetSource(&Player().object(), damage, teamNumber);
}

}  // namespace qv
