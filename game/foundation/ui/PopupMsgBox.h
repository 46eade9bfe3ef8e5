#pragma once

#include "game/foundation/ui/PopupView.h"

namespace qv {

enum class MessageBoxStyleType { OK = 0, OK_CANCLE = 1, OK_REVIVE = 2, NOT_CLOSE = 3 };

/// The scene side of a message box.
class PopupMsgBoxView : public PopupView {
public:
    static constexpr const char* kTemplate = "Prefab/UI/PopupTips/PopupMsgBoxView/PopupMsgBoxView";

    MessageBoxStyleType style = MessageBoxStyleType::OK;
    Action okOnClick;
    Action cancleOnClick;
    Action reviveOnClick;

    void UpdatePopupMsgBoxView(const std::string& title, const std::string& msg, MessageBoxStyleType styleType);
};

/// The one message box. A new one drops the old with its callbacks unrun. OK and cancel close the box after their
/// callback, and with it any box that the callback has opened; revive leaves it open.
class PopupMsgBox {
public:
    static inline Handle<PopupMsgBoxView> popupMsgBoxView;

    static void Show(const std::string& title, const std::string& msg, Action okAction = {},
                     MessageBoxStyleType styleType = MessageBoxStyleType::OK, Action cancleAction = {},
                     Action reviveAction = {});
    static void Hide();
    static void OkOnClick();
    static void CancleOnClick();

private:
    static inline Action okAction_;
    static inline Action cancleAction_;
    /// The battle whose controls rest while the box is open; a box that replaces another keeps them resting.
    static inline Handle<SceneController> restedControls_;
};

}  // namespace qv
