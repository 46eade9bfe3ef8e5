/*
 * Runs a single box that asks for a line of text, split between a view in the scene and static
 * state that holds the caller's callbacks. The OK button and the field's own submit signal both
 * end in PopupInput::OkOnClick, which decides whether the text is passed on and the box closed.
 * Show goes through Hide, so an open box is replaced and its callbacks are dropped.
 */
#include "game/foundation/ui/PopupInput.h"

#include "engine/core/Fields.h"
#include "engine/ui/InputField.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/util/FilterHelp.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {

QV_COMPONENT(PopupInputView, BaseView) {}

void PopupInputView::UpdatePopupInputView(const std::string& title, const std::string& msg, const std::string& tips,
                                          const std::string& inputMsg, bool isClose) {
    setTitle(title);
    part<ui::Text>("BG/Msg").text = msg;
    part<ui::Text>("BG/MsgTips").text = tips;
    ui::InputField& inputBox = part<ui::InputField>("BG/InputBox");
    inputBox.setText(inputMsg);
    inputBox.focus();
    inputBox.submitted.connect(this, [this](const std::string&) { submit(); });
    onClick("BG/BtnOK", &PopupInputView::submit);
    // The wired click reads the member when it happens, so Show may set the callback after this
    // call.
    if (isClose) wire("Mask", cancleOnClick);
}

void PopupInputView::submit() {
    SoundUtil::playUISound("click");
    if (okOnClick) okOnClick(part<ui::InputField>("BG/InputBox").text());
}

void PopupInput::Show(const std::string& title, const std::string& msg, const std::string& tips,
                      const std::string& inputMsg, TextAction okAction, Action cancleAction, bool isClose) {
    // Taken out before Hide, which would otherwise give the controls back between the old box and
    // the new.
    Handle<SceneController> rested = std::exchange(restedControls_, {});
    Hide();
    restedControls_ = rested ? rested : PopupView::restControls();
    popupInputView = PopupView::create<PopupInputView>();
    popupInputView->UpdatePopupInputView(title, msg, tips, inputMsg, isClose);
    popupInputView->okOnClick = &OkOnClick;
    popupInputView->cancleOnClick = &CancleOnClick;
    okAction_ = std::move(okAction);
    cancleAction_ = std::move(cancleAction);
}

void PopupInput::Hide() {
    okAction_ = nullptr;
    cancleAction_ = nullptr;
    PopupView::dismiss(popupInputView);
    PopupView::giveControlsBack(std::exchange(restedControls_, {}));
}

void PopupInput::OkOnClick(const std::string& text) {
    if (text.empty()) return;
    // A copy, since the callback may itself call Show or Hide, which change okAction_ while it
    // runs. Without a callback the word check is skipped and the box just closes.
    if (const TextAction accept = okAction_) {
        if (FilterHelp::getInstance().CheckSensitiveWords(text)) {
            PopupTips::showTxtTips(LocalizationText::GetText("NameHaveSsWords"));
            return;
        }
        accept(text);
    }
    Hide();
}

void PopupInput::CancleOnClick() {
    PopupView::run(cancleAction_);
    Hide();
}

}  // namespace qv
