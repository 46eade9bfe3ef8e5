/*
 * Fills the death panel once per call of showViewInfo, then keeps its health line up to date from
 * the killer's handle, be it a player or a bot. The controls are looked up by name on waking, and
 * one that the template lacks is skipped from then on. Opening the panel and filling it are
 * separate calls.
 */
#include "game/hud/KillerInfoView.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/creatures/bots/HealthScript.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/ChangeBagView.h"
#include "game/hud/HudParts.h"
#include "game/player/qx_DamageHandler.h"

namespace qv {

QV_COMPONENT(KillerInfoView, BaseView) {}

std::string KillerInfoView::healthText(float health) {
    // Tenfold and rounded up, so that a small remainder such as 0.04 reads 1 and not 0. The 1e-4
    // taken off first absorbs float error: a product of 70.00001 still reads 70 instead of 71.
    return health > 0 ? std::to_string(static_cast<int>(std::ceil(health * 10 - 1e-4f))) : "0";
}

void KillerInfoView::onWake() {
    SceneObject* self = &object();
    txtName = hud::findNamedPart<ui::Text>(self, "TxtName");
    txtHp = hud::findNamedPart<ui::Text>(self, "TxtHp");
    txtWeaponName = hud::findNamedPart<ui::Text>(self, "TxtWeaponName");
    imgWeaponIcon = hud::findNamedPart<ui::Image>(self, "ImgWeapon");
    btnChangeBag = hud::findNamed(self, "BtnChangeBag");
    if (auto* button = btnChangeBag ? btnChangeBag->get<ui::Button>() : nullptr) {
        button->clicked.connect(this, &KillerInfoView::onChangeBagClick);
    }
}

void KillerInfoView::Open() {
    if (!isOpen()) object().setActive(true);
}

void KillerInfoView::Close() {
    if (isOpen()) object().setActive(false);
}

void KillerInfoView::showViewInfo(qx_DamageHandler* killer, Vireon::HealthScript* bot, const std::string& playerName,
                                  const KillInfoVo& killInfoVo) {
    // Both handles are set on each call, so that none is left over from an earlier killer; if both
    // are given, onUpdate reads the player.
    killerPlayer = killer;
    healthScript = bot;
    if (txtName) txtName->text = playerName;
    weaponPo = WeaponMgr::getInstance().getWeaponByName(killInfoVo.weapon);
    if (weaponPo) {
        if (txtWeaponName) txtWeaponName->text = LocalizationText::GetText(weaponPo->name);
        if (imgWeaponIcon) imgWeaponIcon->loadPicture("Image/Icon/Weapon/Icon/" + weaponPo->icon);
    }
    // Arms race offers no loadout change: the button is hidden and the input is left as it was.
    const bool armsRace = BattleMgr::getInstance().isMode(GameModeType::ArmsRace);
    hud::setShown(btnChangeBag.get(), !armsRace);
    if (!armsRace && SceneController::instance) SceneController::instance->setInputEnable(false);
}

void KillerInfoView::onUpdate() {
    // The health is read only on frames divisible by 10, so a new killer's health can take up to
    // ten frames to appear. With neither handle set, the last text stays.
    if (Time::frame() % kHealthEveryFrames != 0 || !txtHp) return;
    if (killerPlayer) {
        txtHp->text = healthText(killerPlayer->CurrentHealth().value());
    } else if (healthScript) {
        txtHp->text = healthText(healthScript->health.value());
    }
}

void KillerInfoView::onChangeBagClick() {
    Close();
    ChangeBagView::getInstance().Open();
}

}  // namespace qv
