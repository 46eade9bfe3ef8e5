/*
 * Finds the weapon's item type in the battle's list and hands it, with its full capacity, to the
 * dropper among the creature's children. Everything is checked before the drop, so false means
 * that nothing was dropped.
 */
#include "game/creatures/WeaponDrop.h"

#include "game/battle/SceneController.h"
#include "game/battle/WeaponPo.h"
#include "game/match/qx_MPItemList.h"
#include "kit/inventory/ItemDropper.h"
#include "kit/inventory/ItemType.h"

namespace qv {

bool dropWeapon(const SceneObject& creature, const WeaponPo* weapon) {
    const qx_MPItemList* items = SceneController::instance ? SceneController::instance->itemList() : nullptr;
    const ItemType* type = items && weapon ? items->getItemTypeByItemId(weapon->itemId) : nullptr;
    ItemDropper* dropper = creature.getInChildren<ItemDropper>();
    if (!type || !dropper) return false;
    dropper->TryDropItem(*type, type->Capacity);
    return true;
}

}  // namespace qv
