/*
 * showWeaponInfo remembers the pick-up, the collider and the weapon's entry, and onPickupClick
 * later acts on what was remembered. In multiplayer the pick-up itself is asked to carry out the
 * exchange; offline the weapon is given to the collider and the old primary is dropped here.
 * Filling the prompt doesn't open it: Open and Close are separate calls, and onUpdate closes it
 * once the pick-up is gone.
 */
#include "game/hud/WeaponPickupView.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/foundation/Main.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/hud/BattleView.h"
#include "game/hud/HudParts.h"
#include "game/match/qx_MPItemList.h"
#include "game/player/qx_ItemPickup.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(WeaponPickupView, BaseView) {}

void WeaponPickupView::onWake() {
    onClick("Card/BtnPickup", &WeaponPickupView::onPickupClick);
    if (Main::isMobile()) hud::setShown(object().find("Card/TxtTips"), false);
}

void WeaponPickupView::onUpdate() {
    // The pick-up that the prompt shows may have gone without saying so.
    if (isShow && !itemPickup) Close();
}

void WeaponPickupView::Open() {
    if (isOpen()) return;
    isShow = true;
    object().setActive(true);
}

void WeaponPickupView::Close() {
    if (!isOpen()) return;
    isShow = false;
    object().setActive(false);
}

void WeaponPickupView::showWeaponInfo(qx_ItemPickup* pickup, Collider* col) {
    // A repeated call for the same pick-up ends here, so its text and picture are not loaded again
    // and the first collider is kept. Null passes the check and empties the pick-up and the
    // weapon, after which onUpdate closes an open prompt.
    if (pickup && pickup == itemPickup.get()) return;
    itemPickup = pickup;
    collider = col;
    weaponPo = pickup ? WeaponMgr::getInstance().getWeaponByItemType(pickup->Type) : nullptr;
    if (!weaponPo) return;
    if (auto* name = object().get<ui::Text>("Card/TxtWeaponName"))
        name->text = LocalizationText::GetText(weaponPo->name);
    if (auto* icon = object().get<ui::Image>("Card/ImgWeapon"))
        icon->loadPicture("Image/Icon/Weapon/Icon/" + weaponPo->icon);
}

void WeaponPickupView::onPickupClick() {
    SceneController* controller = SceneController::instance.get();
    auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
    auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    qx_ItemPickup* pickup = itemPickup.get();
    // The inventory is not required here, since only the ammunition step at the end uses it.
    if (!controller || !player || !pickup) return;
    // While the touch layout is being edited a touch places a control and takes nothing.
    if (BattleView::instance && BattleView::instance->gameUIDrag) return;
    if (weaponPo) {
        const bool scoped = player->CurrentWeaponType.get() == WeaponType::SniperRifle && player->Zoom.active();
        // This refuses the whole click, the ammunition step included. A sniper rifle blocks it
        // only while zoomed in, and zooming with another weapon does not.
        if (player->Attack.active() || player->Dead.active() || scoped) return;
        if (qx_Gameplay::IsMultiplayer) {
            // The prompt closes at once, whatever comes of the attempt; the collider and
            // doDropWeapon play no part here.
            pickup->tryWeaponPickup();
            SoundUtil::playUISound("click");
            Close();
        } else if (controller->currPrimaryWeapon) {
            // Without a primary in hand there is nothing to swap, and no empty name goes to the dropper.
            const std::string previous = controller->currPrimaryWeapon->name;
            // The old name was copied beforehand, so that it still names the previous weapon if
            // the give changes the primary. A refused give drops nothing and leaves the prompt
            // open.
            if (collider && pickup->TryGiveTo(*collider)) {
                doDropWeapon(previous);
                SoundUtil::playUISound("click");
                Close();
            }
        }
    }
    // Null unless the item is a unit bank with a unit type, and then the rest is skipped.
    const ItemType* ammo = pickup->Type && pickup->Type->isUnitBank() ? pickup->Type->Unit : nullptr;
    if (ammo && inventory) {
        const auto& reserves = inventory->reserves();
        const auto reserve = std::find_if(reserves.begin(), reserves.end(),
                                          [ammo](const ItemStack& stack) { return stack.Type == ammo; });
        // Units are given only to a reserve that exists and stands at exactly 0. With a count of 1
        // the click adds nothing, and a type without a reserve gets none here.
        if (reserve != reserves.end() && reserve->count == 0) inventory->TryGiveUnits(*ammo, pickup->Amount);
    }
}

void WeaponPickupView::doDropWeapon(const std::string& currPrimaryWeapon) {
    SceneController* controller = SceneController::instance.get();
    const qx_MPItemList* items = controller ? controller->itemList() : nullptr;
    if (!controller || !controller->currPrimaryWeapon || !items || !weaponPo || weaponPo->type != 1) return;
    // The new weapon's type is looked up only as a condition; what gets dropped is the type found
    // for the old name.
    if (!items->getItemTypeByItemId(weaponPo->itemId)) return;
    const ItemType* old = items->getItemTypeByItemId(currPrimaryWeapon);
    auto* dropper = SceneController::heroObject()
                        ? SceneController::heroObject()->getInChildren<qx_PlayerItemDropper>(Inactive::Include)
                        : nullptr;
    if (old && dropper) dropper->TryDropWeapon(old, old->Capacity, 0);
}

}  // namespace qv
