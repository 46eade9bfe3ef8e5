#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

struct WeaponPo;

/// The local player, as monsters see it.
namespace quarry {

/// Null until the battle has its hero.
SceneObject* object();
bool isDead();
/// Null when the hands are empty.
const WeaponPo* heldWeapon();
/// Where a monster that comes from here heads for: just short of the player. There must be one.
Vec3 approachPoint(Vec3 from);
/// Whether a wall stands between the chests of two figures.
bool isWalledOff(Vec3 feet, Vec3 otherFeet);

}  // namespace quarry
}  // namespace qv
