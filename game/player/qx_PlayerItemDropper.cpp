/*
 * Drops a weapon of the rig by item type and prepares the pick-up that then lies in the level.
 * TryDropWeapon searches the selector's weapons and hands the match to the inherited TryDropItem.
 * ClonePickup overrides the base's hook: it copies the template, stamps the copy with its ID and
 * gives it a remover, whose time comes from lifeTimeFor.
 */
#include "game/player/qx_PlayerItemDropper.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/player/qx_UITouchWeaponSwitcher.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/qx_ItemIdentifier.h"
#include "kit/spawning/qx_Remover.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_PlayerItemDropper, ItemDropper) {}

namespace {

constexpr float kZombieLifeTime = 15;
constexpr float kOnlineLifeTime = 4;
constexpr float kFallbackLifeTime = 10;
/// Dropped items do not all vanish at once.
constexpr float kLongestExtraLife = 2;

}  // namespace

float qx_PlayerItemDropper::lifeTimeFor(bool online, bool zombieMode, float itemLifeTime) {
    float seconds = itemLifeTime;
    // Zombie mode is tested first, so an online zombie battle gets 15 seconds, not 4.
    if (zombieMode) {
        seconds = kZombieLifeTime;
    } else if (online) {
        seconds = kOnlineLifeTime;
    }
    // A time of zero or less, as an unset dropper may have offline, becomes 10 seconds.
    return seconds > 0 ? seconds : kFallbackLifeTime;
}

bool qx_PlayerItemDropper::TryDropWeapon(const ItemType* type, int units, int id) {
    auto* player = object().getInParents<qx_PlayerEventHandler>();
    auto* weapons = object().root().getInChildren<WeaponSelector>(Inactive::Include);
    if (!weapons || !type || !player) return false;
    // This comes before the search, so the attack ends even when no weapon matches.
    if (player->Attack.active()) player->Attack.forceStop();
    const std::vector<Handle<qx_Weapon>>& list = weapons->Weapons();
    // Walked from the back: of two weapons of the same type, the later in the list is dropped.
    for (auto weapon = list.rbegin(); weapon != list.rend(); ++weapon) {
        const qx_ItemIdentifier* item = *weapon ? (*weapon)->object().get<qx_ItemIdentifier>() : nullptr;
        if (!item || item->Type != type) continue;
        const SceneController* battle = SceneController::instance.get();
        if (object().root().layer() == qx_Layer::LocalPlayer && battle && battle->uiTouchWeaponSwitcher)
            battle->uiTouchWeaponSwitcher->hideWeaponItem();
        // The caller's id serves as a switch: any positive value sends the item's own ID, and
        // otherwise 0 goes on.
        return TryDropItem(*type, units, id > 0 ? item->ID : 0);
    }
    return false;
}

ItemPickup& qx_PlayerItemDropper::ClonePickup(const std::string& name, int id) {
    if (!pickupTemplate) throw Error("{} has no pick-up template", object().path());
    SceneObject& copy = instantiate(*pickupTemplate, kZero, kNoRotation);
    copy.setName(name);
    const BattleMgr& battle = BattleMgr::getInstance();
    const bool online = qx_Gameplay::IsMultiplayer;
    // The fixed time is also written back to the dropper; an offline battle without zombies keeps
    // the configured one.
    if (battle.isZombieMode() || online) ItemLifeTime = lifeTimeFor(online, battle.isZombieMode(), ItemLifeTime);
    // Seeded with the id, so the same id draws the same extra time again; online an item lies
    // between 4 and 6 seconds.
    Random seeded(static_cast<std::uint64_t>(id));
    copy.getOrAdd<qx_Remover>().LifeTime =
        lifeTimeFor(online, battle.isZombieMode(), ItemLifeTime) + seeded.between(0, kLongestExtraLife);
    auto* pickup = copy.getInChildren<ItemPickup>(Inactive::Include);
    if (!pickup) throw Error("{} lacks an item pick-up", copy.path());
    pickup->ID = id;
    return *pickup;
}

}  // namespace qv
