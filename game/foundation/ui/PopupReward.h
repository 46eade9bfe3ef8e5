#pragma once

#include "game/foundation/ui/PopupView.h"

namespace qv {

/// The scene side of a reward box.
class PopupRewardView : public PopupView {
public:
    static constexpr const char* kTemplate = "Prefab/UI/PopupTips/PopupRewardView/PopupRewardView";

    Action okOnClick;
    Action cancleOnClick;
    Action playADOnClick;

    void UpdatePopupRewardView(const std::string& title, int gold, int banknote, int exp, bool isMaskClick);
    void hideAdvertisement();

private:
    void arrangeIcons(int gold, int banknote, int exp);
};

/// The one box that lists a reward. Every button closes it, after its callback.
class PopupReward {
public:
    static inline Handle<PopupRewardView> popupRewardView;

    /// Without `playADAction` it offers no advertisement. With `isMaskClick`, a click beside the box cancels it.
    static void Show(const std::string& title, int gold, int banknote, int exp, Action okAction = {},
                     Action cancleAction = {}, Action playADAction = {}, bool isMaskClick = false);
    static void Hide();
    static void OkOnClick() { finish(okAction_); }
    static void CancleOnClick() { finish(cancleAction_); }
    static void playADOnClick() { finish(playADAction_); }

private:
    static void finish(Action action);

    static inline Action okAction_;
    static inline Action cancleAction_;
    static inline Action playADAction_;
};

}  // namespace qv
