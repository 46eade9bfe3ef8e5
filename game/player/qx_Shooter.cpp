#include "game/player/qx_Shooter.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/player/qx_Bullet.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/inventory/qx_ItemIdentifier.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_Shooter, Shooter) {
    fields.add("damage", &qx_Shooter::damage).add("teamNumber", &qx_Shooter::teamNumber);
}

namespace {

/// The catalogue rates weapons on a scale of its own; a projectile's damage is this share of it.
constexpr float kCatalogueShare = 0.08f;
constexpr const char* kRocket = "RPG-7(Clone)/rpg/rocket";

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
}

void qx_Shooter::Fire() {
    Shooter::Fire();
    if (!Player().IsLocal()) return;
    const WeaponType type = weapon().AnimationType;
    qx_SimpleCrosshair* crosshair = qx_SimpleCrosshair::find();
    if (crosshair && !crosshair->Hide && type != WeaponType::Thrown) crosshair->fireOneShot(ProjectileFiringRate);
    if (type == WeaponType::Rocket)
        if (SceneObject* rocket = object().find(kRocket)) rocket->setActive(false);
    BattleMgr::getInstance().shots += 1;
}

void qx_Shooter::arm(SceneObject& projectile) {
    Shooter::arm(projectile);
    if (auto* bullet = projectile.get<qx_Bullet>()) bullet->SetSource(&Player().object(), damage, teamNumber);
}

}  // namespace qv
