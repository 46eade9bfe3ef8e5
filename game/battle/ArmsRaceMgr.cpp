/*
 * Holds the ladder of weapons and swaps the player's weapon as the kill count climbs.
 * setNextStepWeapon finds the step, empties the inventory and starts a timer, at whose end
 * giveStepWeapon fills the hands again. The ladder has to be loaded before that, since an empty
 * one yields no step and the call does nothing.
 */
#include "game/battle/ArmsRaceMgr.h"

#include "engine/core/Timer.h"
#include "engine/data/Table.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPPickupManager.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {
namespace {

constexpr float kChangeSeconds = 0.5f;
constexpr int kSpareMagazines = 6;

void giveStepWeapon(qx_PlayerInventory& inventory, int weaponId, int kills) {
    const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(weaponId);
    const qx_MPItemList* items = qx_MPItemList::Instance();
    const ItemType* type = weapon && items ? items->getItemTypeByItemId(weapon->itemId) : nullptr;
    // With an unknown weapon or item type the hands stay empty, and no message goes out.
    if (!type) return;

    // Weapon types past Secondary get no spare rounds. For the others a capacity of 30 gives 6 *
    // 30 = 180.
    if (weapon->type <= WeaponEquipType::Secondary && type->Unit) {
        inventory.TryGiveUnits(*type->Unit, kSpareMagazines * type->Capacity);
    }
    inventory.TryGiveItem(*type);

    if (qx_Gameplay::IsMultiplayer) {
        if (qx_MPPickupManager* pickups = qx_MPPickupManager::Instance()) {
            pickups->TransmitGiveItem(fmt::format("{}|{}", weapon->itemId, weapon->type), &inventory.object());
        }
    }
    // The battle view shows the weapon that comes next, online or not.
    MessagerMgr::getInstance().sendMessage(&ArmsRaceMgr::getInstance(), MsgType::REF_NEXTSTEP_WEAPON, kills);
}

}  // namespace

ArmsRaceMgr& ArmsRaceMgr::getInstance() {
    static ArmsRaceMgr instance;
    return instance;
}

void ArmsRaceMgr::loadData() {
    // loadDataXml appends, so without this check a second call would double the ladder.
    if (armsRaceList.empty()) loadDataXml();
}

void ArmsRaceMgr::loadDataXml() {
    readTable("armsrace", [this](const Record& row) {
        armsRaceList.push_back({row.integer("id"), row.integer("weaponId"), row.integer("kills")});
    });
}

const ArmsRacePo* ArmsRaceMgr::getArmsRacePoById(int id) const {
    const auto found = std::ranges::find(armsRaceList, id, &ArmsRacePo::id);
    return found == armsRaceList.end() ? nullptr : &*found;
}

const ArmsRacePo* ArmsRaceMgr::getArmsRacePoByKills(int kills) const {
    if (armsRaceList.empty()) return nullptr;
    // Finds the first neighbours that enclose the count and returns the lower one. With steps at
    // 0, 2 and 5, 3 kills give the step at 2; 7 kills fit no pair and give the last step.
    const auto step = std::ranges::adjacent_find(armsRaceList, [kills](const ArmsRacePo& from, const ArmsRacePo& to) {
        return from.kills <= kills && kills < to.kills;
    });
    return step == armsRaceList.end() ? &armsRaceList.back() : &*step;
}

void ArmsRaceMgr::setNextStepWeapon(int kills, bool isRevive) {
    SceneController* battle = SceneController::instance.get();
    qx_PlayerInventory* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    const ArmsRacePo* step = getArmsRacePoByKills(kills);
    // Giving up here leaves crrArmsRacePo alone, so a later call for the same step still goes
    // through.
    if (!battle || !inventory || !step || (!isRevive && step == crrArmsRacePo)) return;

    // Set now rather than at the hand-out, so that another kill on this step does not start the
    // wait again. It points into armsRaceList, which must not grow from here on.
    crrArmsRacePo = step;
    inventory->clear();
    // The controls rest until the weapon comes, and then come back only if nothing else, such as the option panel
    // opened meanwhile, has turned them off.
    if (!pendingGive_.active()) battle->holdControls();
    // A spawn hands out its weapon more than once; only the last hand-out gives, or the reserve would double.
    pendingGive_.cancel();
    // Holds and releases stay paired: a cancelled timer never releases, and its hold passes to
    // this one.
    pendingGive_ = after(kChangeSeconds, battle, [battle, step, kills] {
        battle->releaseControls();
        // Looked up again, because the inventory found half a second ago may be gone.
        if (auto* hands = SceneController::heroComponent<qx_PlayerInventory>())
            giveStepWeapon(*hands, step->weaponId, kills);
    });
}

}  // namespace qv
