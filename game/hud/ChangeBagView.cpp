/*
 * Drives the loadout picker: pressing a tab selects a bag, marks its tab and redraws the weapon
 * boxes, all through onBagClick. The choice stays in selectBagId until the change button hands it
 * to PlayerDataMgr, so closing by the mask leaves the player's bag as it was. Opening starts from
 * the bag in force and takes the same path as a press.
 */
#include "game/hud/ChangeBagView.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/hud/HudParts.h"

namespace qv {

QV_COMPONENT(ChangeBagView, BaseView) {}

namespace {

/// The box that shows a slot: by the weapon's class, anything unknown in the primary's.
const char* boxOf(int type) {
    switch (type) {
        case 2: return "BagSecondary";
        case 3: return "BagMelee";
        case 4: return "BagThrowable";
        default: return "BagPrimary";
    }
}

}  // namespace

void ChangeBagView::onWake() {
    onClick("Mask", [this] { Close(); });
    for (int bag = 1; bag <= kBagCount; ++bag) {
        // The number is captured by value because the loop variable is gone by the time a click
        // arrives. Button names count from 1, as bag ids do.
        onClick(fmt::format("Window/TabBag/BtnBag{}", bag), [this, bag] { onBagClick(bag); });
    }
    onClick("Window/BtnChange", &ChangeBagView::onChangeClick);
}

void ChangeBagView::Open() {
    // Going on while open would read the current bag again and lose a tab that was picked but not
    // yet confirmed.
    if (isOpen()) return;
    object().setActive(true);
    showViewInfo();
}

void ChangeBagView::showViewInfo() {
    selectBagId = PlayerDataMgr::getInstance().curBagId;
    // Reusing the press handler marks the tab and fills the boxes, and it also plays the click
    // sound on opening.
    onBagClick(selectBagId);
}

void ChangeBagView::onBagClick(int bagId) {
    SoundUtil::playUISound("click");
    if (const SceneObject* tabs = object().find("Window/TabBag")) {
        for (int i = 0; i < tabs->childCount(); ++i) {
            const SceneObject& tab = *tabs->childAt(i);
            // Children count from 0 and bags from 1, so child 0 stands for bag 1. The tabs must
            // therefore be the container's children in bag order.
            const bool selected = i + 1 == bagId;
            hud::setShown(tab.find("OutLine"), selected);
            if (auto* text = tab.get<ui::Text>("Text")) text->color = selected ? kBlack : kWhite;
        }
    }
    selectBagId = bagId;
    showBagInfo();
}

void ChangeBagView::showBagInfo() {
    const BagWeaponList* bag = PlayerDataMgr::getInstance().getSelectBagWeaponList(selectBagId);
    if (!bag) return;
    for (const auto& [slot, ids] : *bag) {
        // Only the first id of a slot is shown, and the weapon's type rather than the slot's key
        // picks the box: a weapon of type 3 goes to BagMelee whichever slot holds it.
        const WeaponPo* weapon = ids.empty() ? nullptr : WeaponMgr::getInstance().getWeaponById(ids.front());
        SceneObject* box = weapon ? object().find(fmt::format("Window/BagBox/{}", boxOf(weapon->type))) : nullptr;
        auto* icon = box ? box->get<ui::Image>("WeaponIcon") : nullptr;
        // The labels are written only after the picture has loaded, so a new name is not put
        // beside an old icon.
        if (!icon || !icon->loadPicture("Image/Icon/Weapon/Icon/" + weapon->icon)) continue;
        // Both in white, whatever the box's own colours.
        for (const auto& [part, text] : {std::pair{"TxtEquipType", weapon->getTypeName()},
                                         std::pair{"TxtEquipName", LocalizationText::GetText(weapon->name)}}) {
            if (auto* label = box->get<ui::Text>(part)) {
                label->rich = true;
                label->text = "<color=#FFFFFF>" + ui::literal(text) + "</color>";
            }
        }
    }
}

void ChangeBagView::onChangeClick() {
    PlayerDataMgr::getInstance().setCurBagId(selectBagId);
    Close();
}

}  // namespace qv
