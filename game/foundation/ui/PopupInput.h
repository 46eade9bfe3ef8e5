#pragma once

#include "game/foundation/ui/PopupView.h"

namespace qv {

using TextAction = std::function<void(const std::string&)>;

/// The scene side of an input box.
class PopupInputView : public PopupView {
public:
    static constexpr const char* kTemplate = "Prefab/UI/PopupTips/PopupInputView/PopupInputView";

    TextAction okOnClick;
    Action cancleOnClick;

    void UpdatePopupInputView(const std::string& title, const std::string& msg, const std::string& tips,
                              const std::string& inputMsg, bool isClose);

private:
    void submit();
};

/// The one box that asks for a line of text. It stays open on an empty text, and on one with a sensitive word.
class PopupInput {
public:
    static inline Handle<PopupInputView> popupInputView;

    /// With `isClose`, a click beside the box cancels it.
    static void Show(const std::string& title, const std::string& msg, const std::string& tips,
                     const std::string& inputMsg, TextAction okAction, Action cancleAction = {}, bool isClose = false);
    static void Hide();
    static void OkOnClick(const std::string& text);
    static void CancleOnClick();

private:
    static inline TextAction okAction_;
    static inline Action cancleAction_;
    /// The battle whose controls rest while the box is open.
    static inline Handle<SceneController> restedControls_;
};

}  // namespace qv
