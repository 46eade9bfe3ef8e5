/*
 * Switches between the three login panels, checks what was typed and hands the request to
 * UserMsgController. Guest and offline entry close the view at once, while an account login or a
 * registration leaves it open so that a refusal can be shown in it. Refusals arrive as codes in
 * loginReturnMsg and end up in the same message line as the local checks.
 */
#include "game/menus/LoginView.h"

#include "engine/core/Fields.h"
#include "engine/core/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {
namespace {

// In the order of LoginView::Panel, whose values start at 1: showView looks up kPanels[panel - 1],
// so both must change together.
constexpr const char* kPanels[] = {"LoginSelect", "LoginAccount", "RegisterAccount"};

/// Whether a text has enough characters, not bytes: an id of three Chinese characters is too short.
bool longEnough(std::string_view text) {
    // Three Chinese characters take nine bytes in UTF-8 but count as 3 here, below the minimum of
    // 6.
    return decodeUtf8(text).size() >= LoginView::kMinLength;
}

}  // namespace

QV_COMPONENT(LoginView, BaseView) {}

void LoginView::onWake() {
    msgTips_ = &part<ui::Text>("BG/MsgTips");
    iptUserId_ = &part<ui::InputField>("LoginAccount/IptUserId");
    iptPassword_ = &part<ui::InputField>("LoginAccount/IptPassword");
    iptRegUserId_ = &part<ui::InputField>("RegisterAccount/IptRegUserId");
    iptRegPassword_ = &part<ui::InputField>("RegisterAccount/IptRegPassword");
    iptRegRePassword_ = &part<ui::InputField>("RegisterAccount/IptRegRePassword");
    for (ui::InputField* secret : {iptPassword_.get(), iptRegPassword_.get(), iptRegRePassword_.get()}) {
        secret->setMasked(true);
    }

    onClick("LoginSelect/BtnQuickLogin", &LoginView::onQuickLoginClick);
    onClick("LoginSelect/BtnAccountLogin", &LoginView::onAccountLoginClick);
    onClick("LoginSelect/BtnOfflinePlay", &LoginView::onOfflinePlayClick);
    onClick("LoginAccount/BtnLogin", &LoginView::onLoginClick);
    onClick("LoginAccount/BtnRegisterAccount", &LoginView::onRegisterAccountClick);
    onClick("LoginAccount/BtnClose", &LoginView::onCloseClick);
    onClick("RegisterAccount/BtnBackLogin", &LoginView::onBackLoginClick);
    onClick("RegisterAccount/BtnRegister", &LoginView::onRegisterClick);
}

void LoginView::Open() {
    // An open view is left alone, because showViewInfo would overwrite what the player has typed
    // with the stored login.
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Login");
    object().setActive(true);
    showViewInfo();
}

void LoginView::showViewInfo() {
    if (const auto storedId = StoredLogin::userId()) iptUserId_->setText(*storedId);
    if (const auto storedPassword = StoredLogin::password()) iptPassword_->setText(*storedPassword);
}

void LoginView::showView(int viewId) {
    // One panel is shown and the others are hidden: 2 shows "LoginAccount". A value outside 1 to 3
    // hides all three.
    for (int panel = kChoice; panel <= kRegister; ++panel) {
        object().child(kPanels[panel - 1]).setActive(panel == viewId);
    }
    // The window is titled for the panel that it shows.
    if (auto* title = object().find("BG/TxtTitle")) {
        if (auto* label = title->get<LocalizationLabel>()) {
            label->key = viewId == kRegister ? "Register" : "Login";
            label->setText();
        }
    }
}

const std::string& LoginView::message() const {
    return msgTips_->text;
}

void LoginView::showMessage(std::string_view key) {
    msgTips_->text = key.empty() ? std::string() : LocalizationText::GetText(key);
}

void LoginView::click(Panel panel) {
    SoundUtil::playUISound("click");
    showView(panel);
}

void LoginView::onQuickLoginClick() {
    SoundUtil::playUISound("click");
    UserMsgController& server = UserMsgController::getInstance();
    server.forgetAccount();
    server.loginAsGuest();
    Close();
}

void LoginView::onOfflinePlayClick() {
    SoundUtil::playUISound("click");
    PlayerDataMgr::getInstance().setOfflineModeInfo();
    Close();
}

void LoginView::onLoginClick() {
    SoundUtil::playUISound("click");
    // The message of the last attempt goes first, so that it does not stand beside a request now
    // under way.
    showMessage("");
    const std::string userId = iptUserId_->text();
    const std::string password = iptPassword_->text();
    // Empty fields are tested first because they have a message of their own; otherwise they would
    // count as too short.
    if (userId.empty() || password.empty()) {
        showMessage("LoginMsg1");
    } else if (longEnough(userId) && longEnough(password)) {
        UserMsgController::getInstance().loginWithAccount(userId, password);
    } else {
        showMessage("LoginMsg2");
    }
}

void LoginView::onRegisterClick() {
    SoundUtil::playUISound("click");
    showMessage("");
    const std::string userId = iptRegUserId_->text();
    const std::string password = iptRegPassword_->text();
    // Empty fields fail here too, with length 0. The repeated password is compared only once the
    // lengths are right, so a short and mismatched entry reports its length.
    if (!longEnough(userId) || !longEnough(password)) {
        showMessage("LoginMsg2");
    } else if (password != iptRegRePassword_->text()) {
        showMessage("LoginMsg3");
    } else {
        UserMsgController::isAccountLogin = true;
        UserMsgController::getInstance().sendCheckUser(userId, password);
    }
}

void LoginView::loginReturnMsg(int msgCode) {
    switch (msgCode) {
        case kLoginRefused: showMessage("LoginMsg4"); break;
        case kUserIdTaken: showMessage("LoginMsg5"); break;
        // This code only clears the line, without a text of its own.
        case kLoginOutdated: showMessage(""); break;
        // Codes without a case share one general message, among them the kLoginUnanswered that
        // MainUI passes when a reply has no arguments.
        default: showMessage("LoginMsg7"); break;
    }
}

}  // namespace qv
