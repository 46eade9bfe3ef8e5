/*
 * Answers questions about the local player by looking him up through SceneController at each call,
 * so no handle to him is kept here that could go stale. The wall test also serves approachPoint,
 * which needs a hero to be present.
 */
#include "game/creatures/Quarry.h"

#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/util/MapUtil.h"
#include "game/foundation/util/PhysicsUtil.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv::quarry {
namespace {

constexpr float kApproachDistance = 0.5f;
constexpr float kChestHeight = 1.3f;

}  // namespace

SceneObject* object() {
    return SceneController::heroObject();
}

// Without a hero or his event handler the answer is false, so false alone does not prove that
// there is a living player.
bool isDead() {
    const auto* hub = SceneController::heroComponent<qx_PlayerEventHandler>();
    return hub && hub->Dead.active();
}

const WeaponPo* heldWeapon() {
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    return inventory ? WeaponMgr::getInstance().getWeaponByItemType(inventory->currentItemType()) : nullptr;
}

Vec3 approachPoint(Vec3 from) {
    const Vec3 player = object()->position();
    const Vec3 point = MapUtil::getNearVector(from, player, kApproachDistance);
    // With the player's back to a thin wall, that point would lead a monster to the wrong side of it.
    return isWalledOff(player, point) ? player : point;
}

bool isWalledOff(Vec3 feet, Vec3 otherFeet) {
    return PhysicsUtil::checkColliderByRayToPoint(feet, otherFeet, kChestHeight);
}

}  // namespace qv::quarry
