/*
 * Runs the option panel of a battle, the editor for the layout of the touch controls, and the ways
 * to pause, switch team and leave. wireOptions finds the controls and connects them to their
 * handlers; it has to run before updateViewInfo, which fills those controls from the settings and
 * the battle's flags. The handlers carry a change back to the running game, and many also store it
 * on the device. isShowUI is the state that ties the rest together: true with the HUD in use,
 * false under the option panel, and optionMenu flips it. The scoreboard, the death views, the chat
 * and message boxes compete for the same screen and input, so most steps check them first.
 */
#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/SettingVo.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/hud/BattleView.h"
#include "game/hud/ChangeBagView.h"
#include "game/hud/GameStatBar.h"
#include "game/hud/GameUIDrag.h"
#include "game/hud/HudParts.h"
#include "game/hud/KillerInfoView.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_KorvexMobileDemo.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/Controls.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchStick.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

using hud::findObject;
using hud::setShown;

namespace {

// Keys for LocalizationText, in the order of kControllerKinds. The position in the list is at once
// the drop-down's value and the number stored under "ControllerType", so a new order would change
// what a stored number means.
constexpr const char* kControllerTypeNames[] = {"Dynamic Joystick", "Static Joystick", "Touch Pad"};
// Bounds the stored number and the drop-down's index before either is used on kControllerKinds;
// both tables need this many entries.
constexpr int kControllerTypeCount = 3;
/// By the stored controller type: a stick that follows the finger, one that stays put, and a pad that centres where
/// the finger comes down.
constexpr TouchStick::Kind kControllerKinds[kControllerTypeCount] = {TouchStick::Kind::Dynamic, TouchStick::Kind::Fixed,
                                                                     TouchStick::Kind::Floating};

// Turns a stick's kind back into its position in kControllerKinds: Fixed gives 1, Floating gives
// 2. A kind outside the table gives 0, which is still a valid index.
int controllerTypeOf(TouchStick::Kind kind) {
    const auto* found = std::find(std::begin(kControllerKinds), std::end(kControllerKinds), kind);
    return found == std::end(kControllerKinds) ? 0 : static_cast<int>(found - std::begin(kControllerKinds));
}

// Looks the stick up anew at each call, hidden objects included, since the touch controls are off
// while the option panel is up. Null without a scene controller, a mobile UI root or a stick, so
// callers test it.
TouchStick* touchStick() {
    SceneObject* touch = SceneController::instance ? SceneController::instance->uiRootMobile.get() : nullptr;
    return touch ? touch->getInChildren<TouchStick>(Inactive::Include) : nullptr;
}

void clickSound() {
    SoundUtil::playUISound("click");
}

bool isPhase(qx_MPMaster::GamePhase phase) {
    return qx_MPMaster::Phase == phase;
}

// May be null; each caller tests it, and the sensitivity handlers still set the speeds and store
// them without it.
SettingVo* settingVo() {
    return PlayerDataMgr::getInstance().settingVo.get();
}

// Sets the board and BattleMgr's flag together. optionMenu asks the board and
// keepBoardClearOfPanel asks the flag, so changing one alone would make them disagree.
void showScoreBoard(bool show) {
    qx_DMDemoScoreBoard::ShowScore(show);
    BattleMgr::getInstance().isShowScoreBoard = show;
}

void enableScope(bool enable) {
    if (SceneObject* hero = SceneController::heroObject()) WeaponZoom::enableAll(*hero, enable);
}

void setInput(bool enabled) {
    SceneController::setInputEnabled(SceneController::heroObject(), enabled);
}

/// The killer panel and the loadout picker keep the dead player's input off while they are up, the cursor free for
/// their buttons; closing the option panel or a box over them does not give it back.
bool deathViewHoldsInput() {
    // In this mode the two views do not count, even when one is open, so closing a panel gives the
    // input back.
    if (BattleMgr::getInstance().isMode(GameModeType::ArmsRace)) return false;
    return (KillerInfoView::instance && KillerInfoView::instance->isOpen()) ||
           (ChangeBagView::instance && ChangeBagView::instance->isOpen());
}

}  // namespace

// Parts are looked up by name under optionView, customUI and leftRightView, so the first two are
// found before anything else. A part that is not found leaves its handle empty, and the code that
// uses it later tests for that.
void BattleView::wireOptions() {
    optionView = findObject(&object(), "OptionView");
    customUI = findObject(&object(), "CustomUI");
    btnPause = findObject(leftRightView.get(), "BtnPause");
    SceneObject* options = optionView.get();
    const auto toggle = [&](const char* name, Handle<ui::Toggle>& field, void (BattleView::*handler)(bool)) {
        field = hud::findNamedPart<ui::Toggle>(options, name);
        if (field) field->changed.connect(this, handler);
    };
    // A null handler stores the slider without connecting its changes, for a slider that is wired
    // in another way, as the screen ratio is.
    const auto slider = [&](SceneObject* parent, const char* name, Handle<ui::Slider>& field,
                            void (BattleView::*handler)(float)) {
        field = hud::findNamedPart<ui::Slider>(parent, name);
        if (field && handler) field->changed.connect(this, handler);
    };
    // Keeps the object rather than its button, so that the whole object can be shown or hidden
    // later, as with btnPause.
    const auto button = [&](SceneObject* parent, const char* name, Handle<SceneObject>& field,
                            void (BattleView::*handler)()) {
        field = hud::findNamed(parent, name);
        if (auto* control = field ? field->get<ui::Button>() : nullptr) control->clicked.connect(this, handler);
    };
    toggle("ToggleAutoPitch", toggleAutoPitch, &BattleView::onClickAutoPitch);
    toggle("ToggleDisplayName", toggleDisplayName, &BattleView::onClickDisplayName);
    toggle("ToggleAutoFire", toggleAutoFire, &BattleView::onClickAutoFire);
    toggle("ToggleCrouchBtn", toggleCrouchBtn, &BattleView::onClickCrouchBtn);
    toggle("ToggleLeftFireBtn", toggleLeftFireBtn, &BattleView::onClickLeftFireBtn);
    toggle("ToggleCrouchRunBtn", toggleCrouchRunBtn, &BattleView::onClickCrouchRunBtn);
    cbControllerType = hud::findNamedPart<ui::DropDown>(options, "CbControllerType");
    if (cbControllerType) cbControllerType->changed.connect(this, &BattleView::onClickControllerType);
    slider(options, "MouseSensitivityBar", mouseSensitivityBar, &BattleView::onClickMouseSensitivity);
    slider(options, "ZoomSensitivityBar", zoomSensitivityBar, &BattleView::onClickZoomSensitivity);
    slider(options, "SniperSensitivityBar", sniperSensitivityBar, &BattleView::onClickSniperSensitivity);
    slider(options, "ScreenRatioBar", screenRatioBar, nullptr);
    // Connected to the release instead of each change, because a new ratio sets the screen's
    // resolution, which should not happen at every step of a drag.
    if (screenRatioBar) screenRatioBar->released.connect(this, &BattleView::onClickScreenRatio);
    button(leftRightView.get(), "BtnPause", btnPause, &BattleView::onPauseClick);
    button(options, "BtnResume", btnResume, &BattleView::onResumeClick);
    button(options, "BtnExit", btnExit, &BattleView::onExitClick);
    button(options, "BtnCustomButton", btnCustomButton, &BattleView::onCustomButtonClick);
    button(options, "BtnSwitchTeam", btnSwitchTeam, &BattleView::onSwitchTeamClick);
    SceneObject* editor = customUI.get();
    slider(editor, "CustomScaleBar", customScaleBar, &BattleView::onClickCustomScale);
    button(editor, "BtnExitCustom", btnExitCustom, &BattleView::onExitCustomClick);
    button(editor, "BtnSave", btnSave, &BattleView::onSaveClick);
    button(editor, "BtnReset", btnReset, &BattleView::onResetClick);
    // A desktop has no touch controls for these to change, and fires only when the player does; its window keeps the
    // size that the settings give it, so it has no screen ratio either.
    if (!Main::isMobile()) {
        // The element type is written out because the handles give pointers to different control
        // classes, from which a braced list could not deduce one type.
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 toggleAutoPitch.get(), toggleAutoFire.get(), toggleCrouchBtn.get(), toggleLeftFireBtn.get(),
                 toggleCrouchRunBtn.get(), cbControllerType.get(), screenRatioBar.get()}) {
            if (control) control->object().setActive(false);
        }
        hud::setShown(btnCustomButton.get(), false);
    }
}

// Brings the panel in line with the stored settings and the battle's flags. The stored layout is
// applied first, so it takes effect even where the panel's sliders are missing and the rest is
// skipped.
void BattleView::updateViewInfo() {
    CustomUILayout::applyStored();
    if (!mouseSensitivityBar) return;
    // Without a stored type the drop-down shows the type that the stick has; a stored one out of range reads as 0.
    TouchStick* stick = touchStick();
    const SettingsStore& store = Device::settings();
    // With nothing stored, a Fixed stick gives 1 and a missing stick gives 0. With 2 stored, the
    // result is 2 whatever the stick is now, and the stick is changed to match further down.
    const int controllerType = !store.has("ControllerType")
                                   ? (stick ? controllerTypeOf(stick->kind) : 0)
                                   : store.getInt("ControllerType", 0, kControllerTypeCount - 1).value_or(0);
    if (const SettingVo* settings = settingVo()) {
        mouseSensitivityBar->setValue(static_cast<float>(settings->mouseSensitivity));
        if (zoomSensitivityBar) zoomSensitivityBar->setValue(static_cast<float>(settings->zoomSensitivity));
        if (sniperSensitivityBar) sniperSensitivityBar->setValue(static_cast<float>(settings->sniperSensitivity));
        // The slider counts in tenths: a ratio of 0.8 stands at 8. onClickScreenRatio turns it
        // back.
        if (screenRatioBar) screenRatioBar->setValue(settings->screenRatio * 10);
    }
    const BattleMgr& battle = BattleMgr::getInstance();
    // Auto pitch is kept in no setting, so with touch controls present the toggle goes back to off
    // each time the panel is filled.
    if (toggleAutoPitch && qx_KorvexMobileDemo::find()) toggleAutoPitch->setOn(false);
    if (toggleAutoFire) toggleAutoFire->setOn(battle.isAutoFire);
    if (toggleCrouchBtn) toggleCrouchBtn->setOn(battle.isCrouchBtn);
    if (toggleLeftFireBtn) toggleLeftFireBtn->setOn(battle.isLeftFireBtn);
    if (toggleCrouchRunBtn) toggleCrouchRunBtn->setOn(battle.isCrouchRun);
    if (toggleDisplayName) toggleDisplayName->setOn(battle.isShowName);

    // Emptied first, as this method can run more than once and the names would pile up. They are
    // looked up again each time.
    controllerTypeNames.clear();
    for (const char* key : kControllerTypeNames) controllerTypeNames.push_back(LocalizationText::GetText(key));
    // Showing the stick's own type is no choice of the player's: only a stored type is written again.
    storesControllerType_ = store.has("ControllerType");
    if (cbControllerType) {
        // The options go in before the value, which is an index into them.
        cbControllerType->setOptions(controllerTypeNames);
        cbControllerType->setValue(controllerType);
    }
    // Brings the stick to the chosen type if it still differs after the drop-down was set; a stick
    // that already matches is left alone.
    if (stick && stick->kind != kControllerKinds[controllerType]) onClickControllerType(controllerType);
    // Set back only after the drop-down and the stick are done. From here a choice by the player
    // is stored, even if nothing was stored before.
    storesControllerType_ = true;
    writeSensitivityLabel(mouseSensitivityBar.get());
    writeSensitivityLabel(zoomSensitivityBar.get());
    writeSensitivityLabel(sniperSensitivityBar.get());
    // Setting the slider's value is no release, so the loaded ratio is applied to the screen, and
    // its label written, by a direct call.
    if (screenRatioBar && Main::isMobile()) onClickScreenRatio(screenRatioBar->value());
}

// Shows the value as a share of kFullSensitivity, cut to a whole percent: half of it reads "50%".
// A null slider is accepted, so callers need not test their handles.
void BattleView::writeSensitivityLabel(ui::Slider* slider) const {
    if (!slider) return;
    if (auto* label = slider->object().get<ui::Text>("TxtValue")) {
        label->text = fmt::format("{}%", static_cast<int>(slider->value() / SettingVo::kFullSensitivity * 100));
    }
}

// Used by the handlers whose choice is stored on the device. Auto pitch, the display of names and
// crouch-run do not come through here, and the screen ratio goes to SettingVo alone.
void BattleView::storeInt(std::string_view key, int value) const {
    Device::settings().set(key, value);
}

// The controls of the panel

void BattleView::onClickAutoPitch(bool on) {
    // Off is a speed of 0 on the look pad; without touch controls or a look pad the toggle has no
    // effect.
    const qx_KorvexMobileDemo* touch = qx_KorvexMobileDemo::find();
    if (qv::TouchLookPad* look = touch ? touch->TouchLookPad.get() : nullptr)
        look->autoPitchSpeed = on ? qx_KorvexMobileDemo::kAutoPitchSpeed : 0;
}

void BattleView::onClickDisplayName(bool on) {
    BattleMgr::getInstance().isShowName = on;
}

void BattleView::onClickControllerType(int index) {
    // Without the touch movement stick nothing changes and nothing is stored.
    TouchStick* stick = touchStick();
    if (!stick || index < 0 || index >= kControllerTypeCount) return;
    stick->setKind(kControllerKinds[index]);
    // False while updateViewInfo shows a type that nobody chose; storing it then would make the
    // stick's default look like the player's choice from then on.
    if (storesControllerType_) storeInt("ControllerType", index);
}

// The value is cut to a whole number, 7.9 to 7, and written to three places: SettingVo, from which
// updateViewInfo fills the slider, BattleMgr's speed, and the device's store. The zoom and sniper
// handlers below do the same and have to stay in step.
void BattleView::onClickMouseSensitivity(float value) {
    const int speed = static_cast<int>(value);
    if (SettingVo* settings = settingVo()) settings->mouseSensitivity = speed;
    BattleMgr::mouseSpeed = speed;
    storeInt("MouseSensitivity", speed);
    writeSensitivityLabel(mouseSensitivityBar.get());
}

void BattleView::onClickZoomSensitivity(float value) {
    const int speed = static_cast<int>(value);
    if (SettingVo* settings = settingVo()) settings->zoomSensitivity = speed;
    BattleMgr::zoomSpeed = speed;
    storeInt("ZoomSensitivity", speed);
    writeSensitivityLabel(zoomSensitivityBar.get());
}

void BattleView::onClickSniperSensitivity(float value) {
    const int speed = static_cast<int>(value);
    if (SettingVo* settings = settingVo()) settings->sniperSensitivity = speed;
    BattleMgr::sniperSpeed = speed;
    storeInt("SniperSensitivity", speed);
    writeSensitivityLabel(sniperSensitivityBar.get());
}

// Takes the slider's value in tenths: 8 gives a ratio of 0.8 and the label "80%", 10 gives 1 and
// "100%".
void BattleView::onClickScreenRatio(float value) {
    const float ratio = static_cast<float>(static_cast<int>(value)) * 0.1f;
    SettingVo* settings = settingVo();
    // From 10 up the design resolution is reset at each call, even if the ratio is unchanged.
    // Below that the resolution is set only for a ratio other than the current one. The comparison
    // of floats is exact here, since equal steps go through the same multiplication.
    if (value >= 10) {
        currScreenRatio = ratio;
        if (settings) settings->screenRatio = ratio;
        Main::resetDesignResolution(Main::screenWidth, Main::screenHeight);
    } else if (ratio != currScreenRatio) {
        currScreenRatio = ratio;
        if (settings) settings->screenRatio = ratio;
        Main::setResolutionByScreenRatio(ratio);
    }
    if (screenRatioBar) {
        if (auto* label = screenRatioBar->object().get<ui::Text>("TxtValue")) {
            label->text = fmt::format("{}%", static_cast<int>(value * 10));
        }
    }
}

void BattleView::onClickAutoFire(bool on) {
    BattleMgr::getInstance().isAutoFire = on;
    storeInt("AutoFire", on ? 1 : 0);
}

void BattleView::onClickCrouchBtn(bool on) {
    BattleMgr::getInstance().isCrouchBtn = on;
    storeInt("CrouchBtn", on ? 1 : 0);
    // Shows or hides the button at once; the flag and the stored number alone would leave the
    // screen as it was.
    CustomUILayout::showTouchControl(CustomUILayout::CrouchButton, on);
}

void BattleView::onClickLeftFireBtn(bool on) {
    BattleMgr::getInstance().isLeftFireBtn = on;
    storeInt("LeftFireBtn", on ? 1 : 0);
    CustomUILayout::showTouchControl(CustomUILayout::LeftFireButton, on);
}

void BattleView::onClickCrouchRunBtn(bool on) {
    BattleMgr::getInstance().isCrouchRun = on;
}

// Shared by the pause button and the desktop's P key. As optionMenu is a switch, P pressed under
// the panel closes it again.
void BattleView::onPauseClick() {
    clickSound();
    optionMenu();
}

void BattleView::onResumeClick() {
    clickSound();
    closeOptionPanel();
}

void BattleView::closeOptionPanel() {
    // The touch controls' menu opened the panel without this view's part: it closes it, and ends its pause.
    if (qx_KorvexMobileDemo* touch = qx_KorvexMobileDemo::find(); touch && touch->menuOpen() && isShowUI) {
        touch->closeMenu();
        return;
    }
    // isShowUI is false while the panel that this view opened is up, so the switch can only close
    // it. With the panel already closed nothing happens, where a bare optionMenu call would open
    // it.
    if (!isShowUI) optionMenu();
}

// Opens the panel if it is closed and closes it if it is open. isShowUI is flipped first, and the
// controls, input, crosshair, scope and name tags then follow the new value, so both directions
// run through the same lines.
void BattleView::optionMenu() {
    // During play an open scoreboard blocks the switch in both directions. Between games the panel
    // may open, and the board gives way to it below.
    if (qx_DMDemoScoreBoard::ShowScore() && isPhase(qx_MPMaster::GamePhase::Playing)) return;
    isShowUI = !isShowUI;
    CustomUILayout::showTouchControls(isShowUI);
    if (SceneController::instance) SceneController::instance->setInputEnable(isShowUI && !deathViewHoldsInput());
    qx_SimpleCrosshair::hideUnlessSniper(!isShowUI);
    enableScope(isShowUI);
    BattleMgr::setNameTagsEnabled(isShowUI);
    MessagerMgr& bus = MessagerMgr::getInstance();
    if (isShowUI) {
        // The panel never pauses, so the only pause to end here is one that the touch menu button began.
        qx_TimeUtility::setPaused(false);
        bus.sendMessage(this, MsgType::SHOW_OR_HIDE_OPTION_VIEW, false);
        // A scope still up keeps the HUD out of its picture; it brings the HUD back itself when it comes down.
        bus.sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, !WeaponZoom::IsZoom);
    } else {
        bus.sendMessage(this, MsgType::SHOW_OR_HIDE_OPTION_VIEW, true);
        bus.sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, false);
        // Remembers that the panel took the board away, so that keepBoardClearOfPanel can bring it
        // back once the panel is gone.
        if (qx_DMDemoScoreBoard::ShowScore() && isPhase(qx_MPMaster::GamePhase::BetweenGames)) {
            showScoreBoard(false);
            panelHidBoard_ = true;
        }
    }
}

// Works from the state at each call, so it also catches a board that comes up after the panel did.
// If a game ends with the panel open and the board appears, the board is hidden and panelHidBoard_
// set; once the panel is closed, the board returns if it is still between games.
void BattleView::keepBoardClearOfPanel() {
    // The layout editor counts as the panel: showCustomUI swaps one for the other, and the board
    // must not slip in between.
    const bool panel = (optionView && optionView->activeSelf()) || (customUI && customUI->activeSelf());
    const bool between = isPhase(qx_MPMaster::GamePhase::BetweenGames);
    if (panel) {
        if (between && BattleMgr::getInstance().isShowScoreBoard) {
            showScoreBoard(false);
            panelHidBoard_ = true;
        }
    } else if (panelHidBoard_) {
        // Cleared before the phase is checked. If the next game has begun by the time the panel
        // closes, the board stays down, and no later break brings it up on account of this one.
        panelHidBoard_ = false;
        if (between && !BattleMgr::getInstance().isShowScoreBoard) showScoreBoard(true);
    }
}

// Leaving

void BattleView::onExitClick() {
    clickSound();
    // Asks first only in the middle of a multiplayer game; otherwise the button leaves at once,
    // while Escape asks in both cases.
    if (!qx_Gameplay::IsMultiplayer || !isPhase(qx_MPMaster::GamePhase::Playing)) {
        exitGame();
        return;
    }
    PopupMsgBox::Show(
        "", LocalizationText::GetText("Msg_10"), [this] { exitGame(); }, MessageBoxStyleType::OK_CANCLE);
}

// The shared way out for the exit button and the boxes. Pause and time scale belong to the whole
// game, not to this view, so they are set back before the message that leaves for the main menu.
void BattleView::exitGame() {
    setShown(optionView.get(), false);
    qx_TimeUtility::setPaused(false);
    Time::setScale(1);
    MessagerMgr::getInstance().sendMessage(this, MsgType::EXIT_TO_MAIN_MEMU);
}

bool BattleView::isBlockingBoxUp() {
    // The loading screen covers a battle while the next level loads, and a box opened under it would outlive it.
    return PopupMsgBox::popupMsgBoxView || LoadingBox::isShow || UIMgr::loadingLayerShown();
}

void BattleView::onEscape() {
    // The chat's input takes Escape for itself; its own close must not also ask to leave.
    const bool chatOpen = chatInputOpen();
    const bool chatWasOpen = chatHadFocus_;
    // Updated before the early return, so that it follows the chat at each call and not just when
    // Escape is pressed. If Escape has already closed the chat, chatOpen is false but chatWasOpen
    // is still true, and that press is ignored; a later press opens the box.
    chatHadFocus_ = chatOpen;
    if (!Input::pressed(Key::Escape) || chatOpen || chatWasOpen || isBlockingBoxUp() || gameUIDrag) return;

    setInput(false);
    // Under the option panel the player's input stays off, and the cursor free for the panel's buttons.
    const Handle<BattleView> self = this;
    // Decided when the box is cancelled, not when it opens, as the player may have died meanwhile.
    // The handle covers a view that is gone by then; the death views alone decide in that case.
    const Action cancel = [self] { setInput((!self || self->isShowUI) && !deathViewHoldsInput()); };
    if (qx_Gameplay::IsMultiplayer && isPhase(qx_MPMaster::GamePhase::Playing)) {
        PopupMsgBox::Show(
            "", LocalizationText::GetText("Msg_10"), [this] { exitGame(); }, MessageBoxStyleType::OK_CANCLE, cancel);
        return;
    }
    PopupMsgBox::Show(
        "", LocalizationText::GetText("Msg_4"), [this] { exitGame(); }, MessageBoxStyleType::OK_CANCLE,
        [cancel] {
            // The board hidden for this box comes back on cancel, provided it is still between
            // games at that moment.
            cancel();
            if (isPhase(qx_MPMaster::GamePhase::BetweenGames) && !BattleMgr::getInstance().isShowScoreBoard) {
                showScoreBoard(true);
            }
        });
    // Reached only with the second box; one opened during multiplayer play leaves the board as it
    // is.
    if (qx_DMDemoScoreBoard::ShowScore()) showScoreBoard(false);
}

void BattleView::updateDesktopKeys() {
    // The keys stand for buttons of the HUD, and do nothing where those could not be pressed: under a box, and but
    // for the pause under the option panel, whose place the scoreboard would take.
    if (chatInputOpen() || isBlockingBoxUp()) return;
    // Stats and pickup belong to the HUD, so they answer only while it is in use; the pause key
    // after this block works under the panel as well.
    if (isShowUI) {
        if (Input::pressed(Key::Tab) && gameStatBar && gameStatBar->object().active())
            gameStatBar->OnOpenStatPointerDown();
        // The prompt gives way to the scoreboard, and takes nothing that cannot be seen.
        if (Controls::pressed(Button::Interact) && WeaponPickupView::instance && WeaponPickupView::instance->isShow &&
            !qx_DMDemoScoreBoard::ShowScore()) {
            WeaponPickupView::instance->onPickupClick();
        }
    }
    // The pause button is also reached with the mouse while Alt is held, which frees the cursor.
    if (Input::pressed(Key::P) && !gameUIDrag) onPauseClick();
}

// The team switch

void BattleView::onSwitchTeamClick() {
    clickSound();
    if (!SceneController::heroObject()) return;
    PopupMsgBox::Show(
        "", LocalizationText::GetText("Msg_14"),
        [this] {
            // The panel closes, whichever menu button opened it.
            closeOptionPanel();
            // The master and the hero are fetched when the player confirms, since either may have
            // changed while the box was up.
            if (qx_MPMaster* master = qx_MPMaster::Instance()) {
                master->TransmitSwitchTeam(SceneController::heroObject());
            }
        },
        MessageBoxStyleType::OK_CANCLE);
}

// The layout editor

void BattleView::onCustomButtonClick() {
    clickSound();
    showCustomUI(true);
}

// Swaps the option panel and the layout editor. isShowUI is left alone, so leaving the editor
// returns to the panel in the state it had.
void BattleView::showCustomUI(bool show) {
    setShown(customUI.get(), show);
    setShown(optionView.get(), !show);
    setShown(btnPause.get(), !show);
    if (show) {
        setShown(minimap.get(), true);
        // Exists just as long as the editor is open, so the handle also tells other methods that
        // it is: Escape and the pause key do nothing while it is set.
        gameUIDrag = &object().add<GameUIDrag>();
        if (customScaleBar) customScaleBar->setValue(10);
    }
    // The touch controls are what the editor arranges, so they are shown for it and hidden again
    // under the option panel.
    CustomUILayout::showTouchControls(show);
    if (gameUIDrag) {
        gameUIDrag->setGameUIStat(!show);
        if (!show) {
            // Destroyed only after setGameUIStat has run on it, and the handle emptied so that
            // tests of it read the editor as closed.
            gameUIDrag->destroy();
            gameUIDrag = nullptr;
        }
    }
}

void BattleView::onClickCustomScale(float value) {
    if (customScaleBar) {
        if (auto* label = customScaleBar->object().get<ui::Text>("TxtValue")) {
            label->text = fmt::format("{}%", static_cast<int>(value * 10));
        }
    }
    // The scale moves in steps of a tenth: 15 gives 1.5, and 12.7 is cut to 12 and gives 1.2.
    if (gameUIDrag) gameUIDrag->setCustomUIScale(static_cast<float>(static_cast<int>(value)) * 0.1f);
}

void BattleView::onExitCustomClick() {
    clickSound();
    // Without an open editor the call below would still bring up the option panel.
    if (!gameUIDrag) return;
    // Comes before showCustomUI(false), which destroys the object that this is called on.
    if (gameUIDrag->isChangeCustom) gameUIDrag->resetSaveUI();
    showCustomUI(false);
}

// Saving, like the reset below, leaves the editor open; only the exit button closes it.
void BattleView::onSaveClick() {
    clickSound();
    if (gameUIDrag) gameUIDrag->saveCustomUI();
}

void BattleView::onResetClick() {
    clickSound();
    if (gameUIDrag) gameUIDrag->resetDefaultUI();
}

}  // namespace qv
