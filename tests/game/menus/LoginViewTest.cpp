/*
 * Checks what the login window accepts, which message it shows and which panel is visible. The
 * fixture enters the menu with a server noted on this machine, then the tests fill fields by path
 * and call the click handlers directly. Expected texts are looked up by localization key, so the
 * wording of a language does not matter. LoadingBox::isShow is the sign that a request went out;
 * it is static, so an accepted login has to be cleared away before the next check.
 */
#include "engine/ui/InputField.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/LoginView.h"
#include "tests/game/menus/MenuFixture.h"

namespace qv {
namespace {

class LoginViewTest : public MenuTest {
protected:
    LoginViewTest() {
        // Has to come before enterMenu: the menu picks between login and offline play as it
        // starts, and a noted server counts as a network.
        Device::noteServer("127.0.0.1:9");
        enterMenu();
    }
    static LoginView& login() { return *LoginView::instance; }
    static void type(std::string_view path, std::string_view text) {
        login().object().require<ui::InputField>(path).setText(text);
    }
    static std::string shown(std::string_view key) { return LocalizationText::GetText(key); }
};

TEST_F(LoginViewTest, WhatIsTypedIsCheckedBeforeAnythingIsSent) {
    ASSERT_TRUE(login().isOpen());
    // A blank on either side gives LoginMsg1, ahead of the length rule: "12345" has five
    // characters and "fal" three, so both give LoginMsg2. The last id has three characters but
    // nine bytes in UTF-8, so counting bytes would wrongly accept it.
    const struct {
        const char* userId;
        const char* password;
        const char* message;
    } accountCases[] = {{"", "secret", "LoginMsg1"},
                        {"falcon", "", "LoginMsg1"},
                        {"falcon", "12345", "LoginMsg2"},
                        {"fal", "123456", "LoginMsg2"},
                        {"王小明", "123456", "LoginMsg2"}};
    login().showView(LoginView::kAccount);
    for (const auto& [userId, password, message] : accountCases) {
        type("LoginAccount/IptUserId", userId);
        type("LoginAccount/IptPassword", password);
        login().onLoginClick();
        EXPECT_EQ(login().message(), shown(message)) << userId << "/" << password;
        EXPECT_FALSE(LoadingBox::isShow) << "nothing is sent";
    }
    type("LoginAccount/IptUserId", "falcon");
    type("LoginAccount/IptPassword", "123456");
    login().onLoginClick();
    EXPECT_TRUE(LoadingBox::isShow) << "six characters each are sent";
    // Left open, this box would fail the register cases below, which expect isShow to be false.
    LoadingBox::getInstance().Close();

    // Blanks give LoginMsg2 on this panel, not LoginMsg1. Equal but short passwords are refused
    // for their length; only 123456 against 123457 reaches LoginMsg3.
    const struct {
        const char* userId;
        const char* password;
        const char* again;
        const char* message;
    } registerCases[] = {{"", "", "", "LoginMsg2"},
                         {"falcon", "12345", "12345", "LoginMsg2"},
                         {"王小明", "123456", "123456", "LoginMsg2"},
                         {"falcon", "123456", "123457", "LoginMsg3"}};
    const auto title = [] { return login().object().require<ui::Text>("BG/TxtTitle").text; };
    EXPECT_EQ(title(), shown("Login"));
    login().showView(LoginView::kRegister);
    EXPECT_EQ(title(), shown("Register")) << "the window is titled for its panel";
    for (const auto& [userId, password, again, message] : registerCases) {
        type("RegisterAccount/IptRegUserId", userId);
        type("RegisterAccount/IptRegPassword", password);
        type("RegisterAccount/IptRegRePassword", again);
        login().onRegisterClick();
        EXPECT_EQ(login().message(), shown(message)) << userId << "/" << password << "/" << again;
        EXPECT_FALSE(LoadingBox::isShow);
    }
    login().showView(LoginView::kAccount);
    EXPECT_EQ(title(), shown("Login"));
}

TEST_F(LoginViewTest, RefusalsAreToldApartAndReopeningKeepsWhatWasTyped) {
    // The outdated case comes last on purpose: the line still holds LoginMsg7 by then, so finding
    // it empty proves that it was cleared.
    const struct {
        int code;
        const char* message;
    } cases[] = {{kLoginRefused, "LoginMsg4"},
                 {kUserIdTaken, "LoginMsg5"},
                 {kLoginUnanswered, "LoginMsg7"},
                 {9, "LoginMsg7"},
                 // An outdated game is told so by a box of its own, over a clear line.
                 {kLoginOutdated, nullptr}};
    for (const auto& [code, message] : cases) {
        login().loginReturnMsg(code);
        EXPECT_EQ(login().message(), message ? shown(message) : "") << code;
    }
    type("LoginAccount/IptUserId", "falcon01");
    login().Open();
    EXPECT_EQ(login().object().require<ui::InputField>("LoginAccount/IptUserId").text(), "falcon01");
    // On the account panel both checked objects must be off.
    for (int panel : {LoginView::kChoice, LoginView::kAccount, LoginView::kRegister}) {
        login().showView(panel);
        EXPECT_TRUE(login().object().child("LoginSelect").activeSelf() == (panel == LoginView::kChoice));
        EXPECT_TRUE(login().object().child("RegisterAccount").activeSelf() == (panel == LoginView::kRegister));
    }
}

}  // namespace
}  // namespace qv
