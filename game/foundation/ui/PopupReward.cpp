/*
 * Fills a reward box with three amounts and places its icons by platform and by which amounts are
 * above zero. PopupReward holds the caller's callbacks, and its three button functions all go
 * through finish, which runs one callback and hides the box. Show hides a former box first,
 * dropping its callbacks unrun.
 */
#include "game/foundation/ui/PopupReward.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/foundation/Main.h"

namespace qv {
namespace {

constexpr Vec3 kLeftPlace{-100, 30, 0};
constexpr Vec3 kMiddlePlace{0, 30, 0};
constexpr Vec3 kRightPlace{100, 30, 0};
constexpr Vec3 kLoneButtonPlace{0, -120, 0};

}  // namespace

QV_COMPONENT(PopupRewardView, BaseView) {}

void PopupRewardView::UpdatePopupRewardView(const std::string& title, int gold, int banknote, int exp,
                                            bool isMaskClick) {
    setTitle(title);
    part<ui::Text>("BG/ImgGold/TxtGold").text = std::to_string(gold);
    part<ui::Text>("BG/ImgBanknote/TxtBanknote").text = std::to_string(banknote);
    part<ui::Text>("BG/ImgExp/TxtExp").text = std::to_string(exp);
    wire("BG/BtnOK", okOnClick);
    wire("BG/BtnPlayAD", playADOnClick);
    if (isMaskClick) wire("Mask", cancleOnClick);
    if (Main::isPC()) hideAdvertisement();
    arrangeIcons(gold, banknote, exp);
}

// May run twice for one box, on the desktop and again for a missing playADAction; it sets fixed
// values, so the second run changes nothing.
void PopupRewardView::hideAdvertisement() {
    object().child("BG/BtnPlayAD").setActive(false);
    object().child("BG/BtnOK").setLocalPosition(kLoneButtonPlace);
}

void PopupRewardView::arrangeIcons(int gold, int banknote, int exp) {
    SceneObject& goldIcon = object().child("BG/ImgGold");
    SceneObject& banknoteIcon = object().child("BG/ImgBanknote");
    SceneObject& expIcon = object().child("BG/ImgExp");
    expIcon.setActive(exp > 0);
    // On the desktop a zero amount hides its icon. Banknote 50 with exp 20 puts the two at x -100
    // and 100; with exp 0 the banknote icon takes the middle. The gold icon is not moved.
    if (Main::isPC()) {
        goldIcon.setActive(gold > 0);
        banknoteIcon.setActive(banknote > 0);
        banknoteIcon.setLocalPosition(exp > 0 ? kLeftPlace : kMiddlePlace);
        expIcon.setLocalPosition(banknote > 0 ? kRightPlace : kMiddlePlace);
    } else if (exp <= 0) {
        // Off the desktop the gold and banknote icons are not hidden at zero; without exp they
        // spread to the two sides.
        goldIcon.setLocalPosition(kLeftPlace);
        banknoteIcon.setLocalPosition(kRightPlace);
    }
}

void PopupReward::Show(const std::string& title, int gold, int banknote, int exp, Action okAction, Action cancleAction,
                       Action playADAction, bool isMaskClick) {
    Hide();
    popupRewardView = PopupView::create<PopupRewardView>();
    popupRewardView->UpdatePopupRewardView(title, gold, banknote, exp, isMaskClick);
    popupRewardView->okOnClick = &OkOnClick;
    popupRewardView->cancleOnClick = &CancleOnClick;
    popupRewardView->playADOnClick = &playADOnClick;
    if (!playADAction) popupRewardView->hideAdvertisement();
    okAction_ = std::move(okAction);
    cancleAction_ = std::move(cancleAction);
    playADAction_ = std::move(playADAction);
}

void PopupReward::Hide() {
    okAction_ = cancleAction_ = playADAction_ = nullptr;
    PopupView::dismiss(popupRewardView);
}

// Takes a copy of the member, so a callback that calls Show or Hide is not destroyed while it
// runs.
void PopupReward::finish(Action action) {
    PopupView::run(std::move(action));
    Hide();
}

}  // namespace qv
