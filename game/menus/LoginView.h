#pragma once

#include "game/foundation/ui/BaseView.h"

namespace qv {

namespace ui {
class InputField;
class Text;
}  // namespace ui

/// How a player without a stored login comes in: as the device's guest, with an account, by registering one, or
/// offline. It checks what was typed and starts the requests; the server's refusals come back to `loginReturnMsg`.
class LoginView : public View<LoginView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/LoginView/LoginView";
    /// The shortest user id or password that the server accepts.
    static constexpr std::size_t kMinLength = 6;

    enum Panel { kChoice = 1, kAccount = 2, kRegister = 3 };

    void Open() override;
    void showViewInfo() override;
    void showView(int viewId);
    void loginReturnMsg(int msgCode);

    void onQuickLoginClick();
    void onAccountLoginClick() { click(kAccount); }
    void onOfflinePlayClick();
    void onLoginClick();
    void onRegisterAccountClick() { click(kRegister); }
    void onCloseClick() { click(kChoice); }
    void onBackLoginClick() { click(kAccount); }
    void onRegisterClick();

    const std::string& message() const;

    void onWake() override;

private:
    void click(Panel panel);
    void showMessage(std::string_view key);

    Handle<ui::Text> msgTips_;
    Handle<ui::InputField> iptUserId_;
    Handle<ui::InputField> iptPassword_;
    Handle<ui::InputField> iptRegUserId_;
    Handle<ui::InputField> iptRegPassword_;
    Handle<ui::InputField> iptRegRePassword_;
};

}  // namespace qv
