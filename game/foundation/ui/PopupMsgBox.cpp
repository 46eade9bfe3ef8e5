/*
 * Shows one message box whose buttons depend on its style. The view wires the buttons to its own
 * members, and Show then points OK and cancel at static functions that run the caller's callback
 * and hide the box. The hold on a battle's controls passes from a replaced box to the new one.
 */
#include "game/foundation/ui/PopupMsgBox.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qv {

QV_COMPONENT(PopupMsgBoxView, BaseView) {}

void PopupMsgBoxView::UpdatePopupMsgBoxView(const std::string& title, const std::string& msg,
                                            MessageBoxStyleType styleType) {
    style = styleType;
    setTitle(title);
    part<ui::Text>("BG/Msg").text = msg;
    // Nothing is wired here, not even the mask, so no click in the box closes it.
    if (style == MessageBoxStyleType::NOT_CLOSE) {
        part<ui::Image>("Mask").color = kBlack;
        return;
    }
    // A layout that the box does not have shows the message alone.
    if (style < MessageBoxStyleType::OK || style > MessageBoxStyleType::OK_REVIVE) return;

    // The groups count from 1: OK_CANCLE is 1 and shows "BG/Style02".
    const std::string group = fmt::format("BG/Style0{}", static_cast<int>(style) + 1);
    object().child(group).setActive(true);
    wire(group + "/BtnOK", okOnClick);
    if (style == MessageBoxStyleType::OK_REVIVE) wire(group + "/BtnRevive", reviveOnClick);
    if (style == MessageBoxStyleType::OK_CANCLE) {
        wire(group + "/BtnCancle", cancleOnClick);
        wire("Mask", cancleOnClick);
    }
}

void PopupMsgBox::Show(const std::string& title, const std::string& msg, Action okAction, MessageBoxStyleType styleType,
                       Action cancleAction, Action reviveAction) {
    // Emptied before Hide, so that Hide finds no battle to release and the controls stay at rest
    // throughout.
    Handle<SceneController> rested = std::exchange(restedControls_, {});
    Hide();
    restedControls_ = rested ? rested : PopupView::restControls();
    popupMsgBoxView = PopupView::create<PopupMsgBoxView>();
    popupMsgBoxView->UpdatePopupMsgBoxView(title, msg, styleType);
    popupMsgBoxView->okOnClick = &OkOnClick;
    popupMsgBoxView->cancleOnClick = &CancleOnClick;
    // Set on the view directly, so no Hide follows when it runs.
    popupMsgBoxView->reviveOnClick = std::move(reviveAction);
    okAction_ = std::move(okAction);
    cancleAction_ = std::move(cancleAction);
    // restControls holds nothing outside a battle, so the cursor is freed here for every box.
    Input::setCursorCaptured(false);
}

void PopupMsgBox::Hide() {
    okAction_ = cancleAction_ = nullptr;
    PopupView::dismiss(popupMsgBoxView);
    PopupView::giveControlsBack(std::exchange(restedControls_, {}));
}

void PopupMsgBox::OkOnClick() {
    PopupView::run(okAction_);
    Hide();
}

void PopupMsgBox::CancleOnClick() {
    PopupView::run(cancleAction_);
    Hide();
}

}  // namespace qv
