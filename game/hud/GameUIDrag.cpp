#include "game/hud/GameUIDrag.h"

#include "engine/core/Fields.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/hud/BattleView.h"
#include "game/player/qx_KorvexMobileDemo.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchStick.h"

namespace qv {

QV_COMPONENT(GameUIDrag, Component) {}

namespace {

using Layout = CustomUILayout::Layout;

/// The controls that settings may hide; all are shown while they are being placed.
constexpr CustomUILayout::Control kHideable[] = {CustomUILayout::AttackButton,   CustomUILayout::CrouchButton,
                                                 CustomUILayout::LeftFireButton, CustomUILayout::ChatButton,
                                                 CustomUILayout::PauseButton,    CustomUILayout::Minimap};

constexpr Color kAccent = Color::hex(0xffb31a);
constexpr Color kSelectedFill = Color::hex(0xffb31a, 0.15f);
constexpr Color kFrame{1, 1, 1, 0.45f};

void setShown(SceneObject* object, bool show) {
    if (object) object->setActive(show);
}

}  // namespace

void GameUIDrag::onWake() {
    const auto objects = CustomUILayout::controls();
    defaultUIPos = CustomUILayout::defaultPositions();
    defaultUIScale = CustomUILayout::defaultScales();
    for (int k = 0; k < CustomUILayout::kCount; ++k) objUIList[k] = objects[k];
    for (const CustomUILayout::Control control : kHideable) setShown(objects[control], true);
    readCurrent();
}

void GameUIDrag::readCurrent() {
    for (int k = 0; k < CustomUILayout::kCount; ++k) {
        if (!objUIList[k]) continue;
        currUIPos[k] = objUIList[k]->localPosition();
        currUIScale[k] = objUIList[k]->localScale();
    }
}

int GameUIDrag::controlAt(Vec2 pixel) const {
    // The later controls lie over the earlier ones.
    for (int k = CustomUILayout::kCount - 1; k >= 0; --k) {
        const SceneObject* object = objUIList[k].get();
        if (object && object->active() && ui::Placement::of(*object).covers(pixel)) return k;
    }
    return -1;
}

void GameUIDrag::onUpdate() {
    // The save's message box and the editor's own bar take the pointer for themselves.
    if (PopupMsgBox::popupMsgBoxView) return;
    for (const Touch& touch : Input::touches()) {
        if (fingerId_ < 0 && touch.phase == TouchPhase::Began) {
            fingerId_ = touch.id;
            press(touch.position);
        } else if (touch.id == fingerId_ && touch.phase == TouchPhase::Ended) {
            fingerId_ = -1;
            release();
        } else if (touch.id == fingerId_) {
            drag(touch.position);
        }
    }
    if (fingerId_ >= 0) return;
    if (Input::pressed(Key::MouseLeft)) press(Input::mousePosition());
    if (isMouseDrag) drag(Input::mousePosition());
    if (Input::released(Key::MouseLeft)) release();
}

void GameUIDrag::press(Vec2 pixel) {
    const BattleView* view = BattleView::instance.get();
    const SceneObject* hit = ui::objectAt(pixel);
    if (hit && view && view->customUI && hit->isWithin(*view->customUI)) return;
    target = controlAt(pixel);
    isMouseDrag = target >= 0;
    lastPointer_ = pixel;
}

/// A control goes with the finger as far as the edges of the screen and no further, so that none is pushed out of
/// sight or reach; the finger takes it back from where it stopped.
void GameUIDrag::drag(Vec2 pixel) {
    SceneObject* object = target >= 0 ? objUIList[target].get() : nullptr;
    if (!isMouseDrag || !object) return;
    const Rect now = ui::Placement::of(*object).screenRect();
    const PixelSize size = Screen::size();
    const Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    const Vec2 least = glm::min(-now.min(), Vec2(0));
    const Vec2 most = glm::max(screen - now.max(), Vec2(0));
    const Vec2 step = glm::clamp(pixel - lastPointer_, least, most);
    lastPointer_ += step;
    const Vec2 moved = ui::toParentUnits(*object, step);
    if (moved == Vec2(0)) return;
    object->setLocalPosition(object->localPosition() + Vec3(moved, 0));
}

void GameUIDrag::release() {
    isMouseDrag = false;
    if (target < 0) return;
    if (const SceneObject* object = objUIList[target].get()) {
        if (object->localPosition() != currUIPos[target]) isChangeCustom = true;
        currUIPos[target] = object->localPosition();
    }
    selectObj = target;
}

void GameUIDrag::onGui() {
    // Every control that can be placed is framed, the one that the size slider acts on in the accent colour. The
    // frames lie over every view, so they give way to the save's message box, which would show them across it.
    if (PopupMsgBox::popupMsgBoxView) return;
    const ui::Gui gui(ui::GuiLayer::Front);
    for (int k = 0; k < CustomUILayout::kCount; ++k) {
        const SceneObject* object = objUIList[k].get();
        if (!object || !object->active()) continue;
        const bool selected = k == selectObj;
        gui.shape(ui::Placement::of(*object).screenRect(), {.color = selected ? kSelectedFill : kClear,
                                                            .border = selected ? 3.f : 1.5f,
                                                            .borderColor = selected ? kAccent : kFrame});
    }
}

void GameUIDrag::setGameUIStat(bool play) {
    for (int k = 0; k <= CustomUILayout::PauseButton; ++k) {
        if (!objUIList[k]) continue;
        for (ui::Control* control : objUIList[k]->getAllInChildren<ui::Control>(Inactive::Include)) {
            control->interactable = play;
        }
    }
    // The look pad and the stick would take the fingers that place the controls.
    if (SceneObject* touch = SceneController::instance ? SceneController::instance->uiRootMobile.get() : nullptr) {
        if (auto* look = touch->getInChildren<TouchLookPad>(Inactive::Include)) look->setEnabled(play);
        if (auto* stick = touch->getInChildren<TouchStick>(Inactive::Include)) stick->object().setActive(play);
    }
    // Nor does the touch controls' own menu open under the editor: it would hide the controls being placed and, in
    // single player, stop the game.
    const qx_KorvexMobileDemo* demo = qx_KorvexMobileDemo::find();
    if (auto* menu = demo && demo->MenuButton ? demo->MenuButton->get<ui::Control>() : nullptr)
        menu->interactable = play;
    if (!play) return;
    const BattleMgr& battle = BattleMgr::getInstance();
    const auto shown = [this](CustomUILayout::Control control, bool show) {
        if (!show) setShown(objUIList[control].get(), false);
    };
    shown(CustomUILayout::LeftFireButton, battle.isLeftFireBtn && !battle.isAutoFire);
    shown(CustomUILayout::AttackButton, !battle.isAutoFire);
    shown(CustomUILayout::CrouchButton, battle.isCrouchBtn);
    shown(CustomUILayout::ChatButton, qx_Gameplay::IsMultiplayer);
    // The option panel, still open behind the editor, brings it back when it closes.
    setShown(objUIList[CustomUILayout::Minimap].get(), false);
}

void GameUIDrag::resetSaveUI() {
    const Layout positions = CustomUILayout::storedPositions(defaultUIPos);
    const Layout scales = CustomUILayout::storedScales(defaultUIScale);
    for (int k = 0; k < CustomUILayout::kCount; ++k) {
        if (!objUIList[k]) continue;
        objUIList[k]->setLocalPosition(positions[k]);
        objUIList[k]->setLocalScale(scales[k]);
    }
    isChangeCustom = false;
}

void GameUIDrag::resetDefaultUI() {
    for (int k = 0; k < CustomUILayout::kCount; ++k) {
        if (!objUIList[k]) continue;
        objUIList[k]->setLocalPosition(defaultUIPos[k]);
        objUIList[k]->setLocalScale(defaultUIScale[k]);
    }
    // What the controls show is what a save after this stores.
    currUIPos = defaultUIPos;
    currUIScale = defaultUIScale;
    isChangeCustom = false;
    CustomUILayout::erase();
}

void GameUIDrag::saveCustomUI() {
    CustomUILayout::store(currUIPos, currUIScale);
    isChangeCustom = false;
    PopupMsgBox::Show("", LocalizationText::GetText("SaveFinished"));
}

void GameUIDrag::setCustomUIScale(float s) {
    if (selectObj < 0 || !objUIList[selectObj]) return;
    const Vec3 base = defaultUIScale[selectObj];
    // Scaled by the template's width alone, so a control of another shape becomes square.
    const Vec3 scale{base.x * s, base.x * s, base.z};
    objUIList[selectObj]->setLocalScale(scale);
    if (scale != currUIScale[selectObj]) isChangeCustom = true;
    currUIScale[selectObj] = scale;
}

}  // namespace qv
