/*
 * Connects the touch screen's buttons and option controls to the battle. Waking fills in
 * references that the scene left unset and notes the look pad's pitch speed; starting then hooks
 * up the four buttons. Weapon steps go to the hero's event handler, chat and auto fire to flags in
 * the battle manager, and the menu through one method that switches the touch controls, pause,
 * crosshair, scopes, name tags and views together.
 */
#include "game/player/qx_KorvexMobileDemo.h"

#include "engine/core/Fields.h"
#include "engine/device/Device.h"
#include "engine/device/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Toggle.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchStick.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_KorvexMobileDemo, Component) {
    fields.add("TouchController", &qx_KorvexMobileDemo::TouchController)
        .add("UI", &qx_KorvexMobileDemo::UI)
        .add("TouchLookPad", &qx_KorvexMobileDemo::TouchLookPad)
        .add("MenuButton", &qx_KorvexMobileDemo::MenuButton)
        .add("ChatButton", &qx_KorvexMobileDemo::ChatButton)
        .add("PrevWeaponButton", &qx_KorvexMobileDemo::PrevWeaponButton)
        .add("NextWeaponButton", &qx_KorvexMobileDemo::NextWeaponButton);
}

namespace {

// A reference that is unset, or an object without a button, is passed over, so a layout may leave
// out any of the four.
void connect(SceneObject* object, qx_KorvexMobileDemo* demo, void (qx_KorvexMobileDemo::*handler)()) {
    if (auto* button = object ? object->get<ui::Button>() : nullptr)
        button->clicked.connect(demo, [demo, handler] { (demo->*handler)(); });
}

}  // namespace

qx_KorvexMobileDemo* qx_KorvexMobileDemo::find() {
    SceneObject* touch = SceneController::instance ? SceneController::instance->uiRootMobile.get() : nullptr;
    return touch ? touch->get<qx_KorvexMobileDemo>() : nullptr;
}

void qx_KorvexMobileDemo::onWake() {
    if (!UI) UI = object();
    if (!TouchController) TouchController = object().getInChildren<TouchStick>(Inactive::Include);
    if (!TouchLookPad) TouchLookPad = object().getInChildren<qv::TouchLookPad>(Inactive::Include);
    // Kept before the toggle can set the pad's speed to zero, since switching auto pitch back on
    // needs the old value.
    if (TouchLookPad) m_AutoPitchSpeed = TouchLookPad->autoPitchSpeed;
}

void qx_KorvexMobileDemo::onStart() {
    connect(MenuButton.get(), this, &qx_KorvexMobileDemo::ToggleMenu);
    connect(ChatButton.get(), this, &qx_KorvexMobileDemo::ToggleChat);
    connect(PrevWeaponButton.get(), this, &qx_KorvexMobileDemo::PrevWeapon);
    connect(NextWeaponButton.get(), this, &qx_KorvexMobileDemo::NextWeapon);
}

void qx_KorvexMobileDemo::ToggleExit() {
    // The menu pauses a single-player game, so the pause is lifted before the request to leave
    // goes out.
    qx_TimeUtility::setPaused(false);
    MessagerMgr::getInstance().sendMessage(this, MsgType::EXIT_TO_MAIN_MEMU);
}

void qx_KorvexMobileDemo::ToggleChat() {
    BattleMgr::getInstance().isShowChatInput = true;
}

void qx_KorvexMobileDemo::ToggleThrowable() {
    BattleMgr::getInstance().switchThrowable();
}

void qx_KorvexMobileDemo::PrevWeapon() {
    auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
    // The step is attempted only for a hero that has an inventory; -1 goes back one weapon and 1
    // goes forward.
    if (player && SceneController::heroComponent<qx_PlayerInventory>()) player->StepWeapon.attempt(-1);
}

void qx_KorvexMobileDemo::NextWeapon() {
    auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
    if (player && SceneController::heroComponent<qx_PlayerInventory>()) player->StepWeapon.attempt(1);
}

void qx_KorvexMobileDemo::AutoPitchToggle(const ui::Toggle& control) {
    if (!TouchLookPad) return;
    // A pad that started with a speed of zero would stay still even when switched on, so the
    // constant stands in for it.
    const float speed = m_AutoPitchSpeed != 0 ? m_AutoPitchSpeed : kAutoPitchSpeed;
    TouchLookPad->autoPitchSpeed = control.isOn() ? speed : 0;
}

void qx_KorvexMobileDemo::HelpTipsToggle(const ui::Toggle&) {}

void qx_KorvexMobileDemo::AutoFireToggle(const ui::Toggle& control) {
    BattleMgr::getInstance().isAutoFire = control.isOn();
    // The flag acts on the running battle, while the setting stores the choice as 1 or 0.
    Device::settings().set("AutoFire", control.isOn() ? 1 : 0);
}

void qx_KorvexMobileDemo::ChangeControllerType(const ui::DropDown& control) {
    if (!TouchController) return;
    const int index = control.value();
    // An index outside the list, such as a negative one, leaves the text empty instead of reading
    // past the options.
    const std::string chosen =
        index >= 0 && index < std::ssize(control.options()) ? control.options()[index] : std::string();
    // The match is on the translated label, so the options must carry the same translation; a
    // label that matches neither name ends up as the floating stick.
    if (chosen == LocalizationText::GetText("Dynamic Joystick")) {
        TouchController->setKind(TouchStick::Kind::Dynamic);
    } else if (chosen == LocalizationText::GetText("Static Joystick")) {
        TouchController->setKind(TouchStick::Kind::Fixed);
    } else {
        TouchController->setKind(TouchStick::Kind::Floating);
    }
}

void qx_KorvexMobileDemo::ToggleMenu() {
    // The button works only while a match is being played, its clock runs and the score board is
    // down. closeMenu skips this test, so an open menu can still be shut after the match has moved
    // on.
    if (qx_MPMaster::Phase != qx_MPMaster::GamePhase::Playing || !qx_MPClock::Running() ||
        qx_DMDemoScoreBoard::ShowScore())
        return;
    showMenu(!menuOpen());
}

bool qx_KorvexMobileDemo::menuOpen() const {
    // No separate flag is kept: the menu counts as open exactly while the touch controls are
    // hidden. Anything else that hides UI would therefore make it read as open.
    return UI && !UI->activeSelf();
}

void qx_KorvexMobileDemo::closeMenu() {
    if (menuOpen()) showMenu(false);
}

void qx_KorvexMobileDemo::showMenu(bool open) {
    if (!UI) return;
    UI->setActive(!open);
    // Only a single-player game stops for the menu; a match with others runs on behind it.
    if (!qx_Gameplay::IsMultiplayer) qx_TimeUtility::setPaused(open);
    qx_SimpleCrosshair::hideUnlessSniper(open);
    if (SceneObject* hero = SceneController::heroObject()) WeaponZoom::enableAll(*hero, !open);
    BattleMgr::setNameTagsEnabled(!open);
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(this, MsgType::SHOW_OR_HIDE_OPTION_VIEW, open);
    // A scope still up keeps the HUD out of its picture; it brings the HUD back itself when it comes down.
    bus.sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, !open && !WeaponZoom::IsZoom);
}

}  // namespace qv
