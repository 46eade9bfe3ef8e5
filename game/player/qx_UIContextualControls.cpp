#include "game/player/qx_UIContextualControls.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/BattleView.h"
#include "game/hud/CustomUILayout.h"
#include "game/hud/GameUIDrag.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "game/player/qx_UITouchWeaponSwitcher.h"
#include "game/player/qx_WeaponHandler.h"
#include "kit/input/TouchButton.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchPanel.h"
#include "kit/input/TouchStick.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_UIContextualControls, Component) {
    fields.add("AttackButton", &qx_UIContextualControls::AttackButton)
        .add("JumpButton", &qx_UIContextualControls::JumpButton)
        .add("ReloadButton", &qx_UIContextualControls::ReloadButton)
        .add("ZoomButton", &qx_UIContextualControls::ZoomButton)
        .add("RunButton", &qx_UIContextualControls::RunButton)
        .add("CrouchButton", &qx_UIContextualControls::CrouchButton)
        .add("LeftFireButton", &qx_UIContextualControls::LeftFireButton)
        .add("ChatButton", &qx_UIContextualControls::ChatButton)
        .add("ThrowableButton", &qx_UIContextualControls::ThrowableButton)
        .add("touchWeaponSwitcher", &qx_UIContextualControls::touchWeaponSwitcher)
        .add("m_AmmoLabel", &qx_UIContextualControls::m_AmmoLabel)
        .add("m_HealthLabel", &qx_UIContextualControls::m_HealthLabel)
        .add("m_WeaponLabel", &qx_UIContextualControls::m_WeaponLabel)
        .add("m_ThrowableNumLabel", &qx_UIContextualControls::m_ThrowableNumLabel);
}

namespace {

constexpr int kWeaponLabelFrames = 20;
constexpr int kButtonFrames = 60;
/// The frame time at which the look pad turns at its own speed, and how quickly the smoothed time follows.
constexpr float kStandardFrame = 0.017f;
constexpr float kFrameSmoothing = 0.1f;

void show(SceneObject* control, bool shown) {
    if (control && control->activeSelf() != shown) control->setActive(shown);
}

}  // namespace

int qx_UIContextualControls::healthPercent(float health, bool dead) {
    if (dead) return 0;
    return std::max(0, static_cast<int>(std::ceil(health * 10 - 1e-4f)));
}

float qx_UIContextualControls::touchLookSpeed(int sensitivity, float touchSpeedScalar, float frameSeconds) {
    return static_cast<float>(sensitivity) * touchSpeedScalar / BattleMgr::DEFAULT_SENSITIVITY *
           (frameSeconds / kStandardFrame);
}

qx_FPPlayerEventHandler* qx_UIContextualControls::FPPlayer() {
    if (!player_ && SceneController::instance && SceneController::instance->hero) {
        player_ = SceneController::instance->hero->object().get<qx_FPPlayerEventHandler>();
        // The crouch button is a toggle: once a death or a run has stood the player up, it is off too, or it would
        // crouch him again.
        if (player_) {
            player_->Crouch.stopped.bind(this, [this] { TouchButton::releaseToggles(object(), Button::Crouch); });
        }
    }
    return player_.get();
}

void qx_UIContextualControls::onEnable() {
    MessagerMgr::getInstance().addMessageLister(this, MsgType::SHOW_LEFT_FIRE_BUTTON,
                                                {this, &qx_UIContextualControls::showLeftFireButton});
}

void qx_UIContextualControls::onDisable() {
    MessagerMgr::getInstance().delMessageLister(this, MsgType::SHOW_LEFT_FIRE_BUTTON,
                                                {this, &qx_UIContextualControls::showLeftFireButton});
}

/// A layout that the player saved wins over the template's, entry by entry; the switcher starts with the battle. The
/// chat button is the touch menu's (`qx_KorvexMobileDemo`).
Color qx_UIContextualControls::healthColor(int percent, Color healthy) {
    constexpr int kLowPercent = 30;
    return percent < kLowPercent ? Color{1, 0.1f, 0.1f, 1} : healthy;
}

void qx_UIContextualControls::onStart() {
    CustomUILayout::applyStored();
    if (SceneController* battle = SceneController::instance.get(); battle && touchWeaponSwitcher) {
        battle->uiTouchWeaponSwitcher = touchWeaponSwitcher;
        touchWeaponSwitcher->init();
    }
}

void qx_UIContextualControls::showLeftFireButton(MsgSender, const MsgArgs* args) {
    if (BattleMgr::getInstance().isLeftFireBtn || !args) return;
    show(LeftFireButton.get(), args->get<bool>());
}

/// Without a battle, its player or the player's inventory, the controls take no touch and hold nothing.
bool qx_UIContextualControls::heroIsThere() {
    const SceneController* battle = SceneController::instance.get();
    return battle && battle->hero && battle->hero->object().get<qx_PlayerInventory>();
}

void qx_UIContextualControls::onUpdate() {
    if (auto* panel = object().get<TouchPanel>()) panel->setSuspended(!heroIsThere());
    qx_FPPlayerEventHandler* player = FPPlayer();
    if (!player) return;
    refLabels(*player);
    refLookSpeed(*player);
    refHidden(*player);
    if (Time::frame() % kButtonFrames == 0) {
        refFireButtons(*player);
        refThrowableNum();
    }
}

void qx_UIContextualControls::refLabels(qx_FPPlayerEventHandler& player) {
    if (m_AmmoLabel) {
        const bool armed = player.CurrentWeaponIndex.get() > 0;
        m_AmmoLabel->text =
            armed ? fmt::format("{}/{}", player.CurrentWeaponAmmoCount.get(), player.CurrentWeaponClipCount.get())
                  : "0/0";
    }
    if (m_HealthLabel) {
        const int percent = healthPercent(player.Health.get(), player.Dead.active());
        if (!healthy_) healthy_ = m_HealthLabel->color;
        m_HealthLabel->text = fmt::format("{}%", percent);
        m_HealthLabel->color = healthColor(percent, *healthy_);
    }
    if (m_WeaponLabel && Time::frame() % kWeaponLabelFrames == 0) {
        if (const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(player.CurrentWeaponIndex.get()))
            m_WeaponLabel->text = LocalizationText::GetText(weapon->name);
    }
}

/// Under automatic fire a plain firearm needs no fire button; anything else does. While the layout editor is open
/// every control is shown to be placed, the fire buttons too, whatever the settings.
void qx_UIContextualControls::refFireButtons(qx_FPPlayerEventHandler& player) {
    if (BattleView::instance && BattleView::instance->gameUIDrag) return;
    const BattleMgr& battle = BattleMgr::getInstance();
    if (battle.isAutoFire && player.CurrentWeaponType.get() == WeaponType::Firearm) {
        show(AttackButton.get(), false);
        show(LeftFireButton.get(), false);
        return;
    }
    show(AttackButton.get(), true);
    if (battle.isLeftFireBtn) show(LeftFireButton.get(), true);
}

void qx_UIContextualControls::refLookSpeed(qx_FPPlayerEventHandler& player) {
    smoothedFrame_ += (Time::realDelta() - smoothedFrame_) * kFrameSmoothing;
    TouchLookPad::speed =
        touchLookSpeed(qx_FPInput::sensitivityInForce(player), Main::touchSpeedScalar, smoothedFrame_);
}

/// A dead player has nothing to fight with: the stick, the buttons, the weapon switcher and the ammunition make way
/// for the killer's view and panel until he is back; the health, the chat and the menu stay. The throwable button
/// shows only while there is something to throw, so that a battle without throwables (an arms race, a bag without
/// any, all thrown) offers none. While the layout editor is open everything shows, to be placed.
void qx_UIContextualControls::refHidden(qx_FPPlayerEventHandler& player) {
    if (fightControls_.empty()) {
        SceneObject* stick = nullptr;
        if (auto* control = object().getInChildren<TouchStick>(Inactive::Include)) stick = &control->object();
        SceneObject* switcher = touchWeaponSwitcher ? touchWeaponSwitcher->object().parent() : nullptr;
        for (SceneObject* control : {stick, AttackButton.get(), JumpButton.get(), ReloadButton.get(), ZoomButton.get(),
                                     RunButton.get(), CrouchButton.get(), LeftFireButton.get(), ThrowableButton.get(),
                                     switcher, m_AmmoLabel ? &m_AmmoLabel->object() : nullptr}) {
            if (!control) continue;
            // The first group is left to whoever else fades the control; this one comes after it.
            if (!control->get<ui::Group>()) control->add<ui::Group>();
            fightControls_.emplace_back(control, &control->add<ui::Group>());
        }
    }
    const bool placing = BattleView::instance && BattleView::instance->gameUIDrag;
    const bool dead = !placing && player.Dead.active();
    const bool nothingToThrow = !placing && usableThrowables() == 0;
    for (const auto& [control, fade] : fightControls_) {
        if (!control || !fade) continue;
        const bool hidden = dead || (nothingToThrow && control == ThrowableButton);
        fade->alpha = hidden ? 0 : 1;
        fade->takesPointer = !hidden;
    }
}

int qx_UIContextualControls::usableThrowables() {
    const SceneController* battle = SceneController::instance.get();
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const BagWeaponList* bag = data.getSelectBagWeaponList(data.curBagId);
    if (!battle || !battle->hero || !bag) return -1;
    const SceneObject& hero = battle->hero->object();
    const auto* inventory = hero.get<qx_PlayerInventory>();
    const auto* weapons = hero.get<qx_WeaponHandler>();
    if (!inventory || !weapons) return -1;
    // Taken afresh each time, so that the count follows a change of bag in the battle.
    throwableList.clear();
    for (const auto& [slot, ids] : *bag) {
        for (const int id : ids) {
            const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(id);
            if (weapon && weapon->type == WeaponEquipType::Throwable) throwableList.push_back(id);
        }
    }
    return static_cast<int>(std::ranges::count_if(throwableList, [&](int id) {
        const qx_Weapon* weapon = weapons->weaponAt(id);
        return weapon && inventory->GetAmmoInWeapon(weapon) > 0;
    }));
}

void qx_UIContextualControls::refThrowableNum() {
    if (!m_ThrowableNumLabel) return;
    if (const int usable = usableThrowables(); usable >= 0) m_ThrowableNumLabel->text = std::to_string(usable);
}

}  // namespace qv
