/*
 * Opens the settings from the main screen, on a desktop build and on a phone, and moves the
 * controls as a player would. The results are read in up to three places: the values stored on the
 * device, the settings record in PlayerDataMgr, and the live effect, such as the frame rate or the
 * language. The rule behind the tests is that a mere look stores nothing, while a change is stored
 * and applied at once. The last test leaves the account from the same view and follows the player
 * to the login view.
 */
#include "engine/device/Screen.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/LoginView.h"
#include "game/menus/SettingView.h"
#include "tests/game/menus/MenuFixture.h"

namespace qv {
namespace {

// Entering the menu is left to the tests, so that one can read the screen's size before the menu
// starts.
class DesktopSettingsTest : public MenuTest {
protected:
    /// A screen of a size that the list of resolutions lacks.
    DesktopSettingsTest() : MenuTest(PlatformType::PC, StoreType::Steam, {1366, 700}) { Device::setOffline(true); }

    // Goes through the main screen, so enterMenu must have run first.
    static SettingView& open() {
        MainUI::instance->onSettingClick();
        return *SettingView::instance;
    }
    // Finds the control by name in the open view, which must therefore exist already.
    static ui::DropDown& dropDown(std::string_view name) {
        return SettingView::instance->object().child("TabSetting").require<ui::DropDown>(name);
    }
};

TEST_F(DesktopSettingsTest, OpeningTheSettingsOnAnUnlistedScreenChangesNothing) {
    const PixelSize screen = Screen::size();
    // Were this size in the list, a resolution picked on opening could equal the present one, and
    // the test would prove nothing.
    ASSERT_EQ(std::ranges::find(SettingVo::resolutions(), screen), SettingVo::resolutions().end())
        << "the test's screen must be one that the list lacks";
    enterMenu();
    open();
    // Two frames give the view time for work that it puts off past the opening.
    step(2);
    EXPECT_EQ(Screen::size(), screen);
    for (const char* key : {"Resolution", "GraphicsQuality", "WindowDisplay", "MouseSensitivity", "MusicVolume"}) {
        EXPECT_FALSE(Device::settings().has(key)) << key << " was stored by a look at the settings";
    }

    // The player's own choice is applied, and kept.
    dropDown("CbResolution").setValue(0);
    // The stored value is the index in the list of resolutions, not a size in pixels.
    EXPECT_EQ(Device::settings().getInt("Resolution"), 0);
    EXPECT_EQ(PlayerDataMgr::settings().resolution, 0);
}

TEST_F(DesktopSettingsTest, EachChangeIsStoredAtOnceAndALanguageRetitlesTheScreen) {
    enterMenu();
    SettingView& view = open();
    dropDown("CbVSync").setValue(1);
    dropDown("CbAntiAliasing").setValue(2);
    dropDown("CbMotionBlur").setValue(1);
    // The fraction is dropped, not rounded: 4.7 is stored as 4, and the mouse speed gets the same
    // 4.
    view.object().child("TabSetting").require<ui::Slider>("MouseSensitivityBar").setValue(4.7f);
    EXPECT_EQ(Device::settings().getInt("vSync"), 1);
    EXPECT_EQ(Device::settings().getInt("antiAliasing"), 2);
    EXPECT_EQ(Device::settings().getInt("MotionBlur"), 1);
    EXPECT_EQ(Device::settings().getInt("MouseSensitivity"), 4);
    EXPECT_EQ(BattleMgr::mouseSpeed, 4);
    EXPECT_EQ(view.object().require<ui::Text>("TabSetting/MouseSensitivityBar/TxtValue").text, "52%");

    // The language's enum value serves both as the index in the list and as the number stored.
    dropDown("CbLanguage").setValue(static_cast<int>(LanguageType::de));
    EXPECT_EQ(Device::settings().getInt("Language"), static_cast<int>(LanguageType::de));
    EXPECT_EQ(LocalizationText::GetLanguage(), "de");
    // Compared with the German words themselves, as a lookup through GetText would also agree if
    // the German texts were not in use.
    EXPECT_EQ(MainUI::instance->object().require<ui::Text>("TopMenu/TxtViewTitle").text, "Einstellungen");
    EXPECT_EQ(dropDown("CbVSync").options().front(), "Aus") << "the view's own options are rebuilt";
}

TEST_F(DesktopSettingsTest, TheDesktopShowsResolutionAndWindowAndHidesAutoFireAndLogout) {
    enterMenu();
    SceneObject& tab = open().object().child("TabSetting");
    // The labels are checked along with their controls, so that no label is left standing alone.
    for (const char* shown : {"CbResolution", "LblResolution", "ToggleWindowDisplay", "LblWindowDisplay"}) {
        EXPECT_TRUE(tab.child(shown).activeSelf()) << shown;
    }
    for (const char* hidden : {"CbAutoFire", "LblAutoFire", "BtnLogout"})
        EXPECT_FALSE(tab.child(hidden).activeSelf()) << hidden;
}

TEST_F(MenuTest, AStoredOptionOutsideItsListReadsAsTheDefault) {
    Device::setOffline(true);
    enterMenu();
    // Written straight into the record after the menu has started: 7 lies above the list and -3
    // below 0, so both ends are covered. The expected values come from a fresh SettingVo.
    PlayerDataMgr::settings().vSync = 7;
    PlayerDataMgr::settings().highFrameRate = -3;
    MainUI::instance->onSettingClick();
    SceneObject& tab = SettingView::instance->object().child("TabSetting");
    EXPECT_EQ(tab.require<ui::DropDown>("CbVSync").value(), SettingVo{}.vSync);
    EXPECT_EQ(tab.require<ui::DropDown>("CbFps30Mode").value(), SettingVo{}.highFrameRate);
    EXPECT_FALSE(tab.child("CbResolution").activeSelf()) << "a phone has no resolution list";
}

/// A phone's settings: auto fire and logout instead of the desktop's resolution and window; the frame rate and auto
/// fire take effect at once; the developer button leads to the other tab and back.
TEST_F(MenuTest, APhonesSettingsTakeEffectAtOnceAndTheDeveloperButtonSwitchesTabs) {
    Device::setOffline(true);
    enterMenu();
    // The logout button is hidden from an offline player, so this must be false before the view
    // opens for BtnLogout to be among the shown.
    PlayerDataMgr::getInstance().offlineMode = false;
    MainUI::instance->onSettingClick();
    SettingView& view = *SettingView::instance;
    SceneObject& tab = view.object().child("TabSetting");
    for (const char* shown : {"CbAutoFire", "LblAutoFire", "BtnLogout"}) EXPECT_TRUE(tab.child(shown).activeSelf());
    for (const char* hidden : {"CbResolution", "LblResolution", "ToggleWindowDisplay", "LblWindowDisplay"}) {
        EXPECT_FALSE(tab.child(hidden).activeSelf()) << hidden;
    }

    auto& frameRate = tab.require<ui::DropDown>("CbFps30Mode");
    // Goes on and back off, so that switching off is seen to undo the 60.
    for (const int on : {0, 1, 0}) {
        frameRate.setValue(on);
        EXPECT_EQ(Screen::targetFrameRate(), on ? 60 : 30) << "a change gives 30 at once, and 40 at the next start";
        EXPECT_EQ(Device::settings().getInt("highFrameRate"), on);
    }
    auto& autoFire = tab.require<ui::DropDown>("CbAutoFire");
    autoFire.setValue(1);
    // The flag is read from the battle manager itself: the choice takes effect without a new
    // battle or a restart.
    EXPECT_TRUE(BattleMgr::getInstance().isAutoFire);
    EXPECT_EQ(Device::settings().getInt("AutoFire"), 1);
    autoFire.setValue(0);
    EXPECT_FALSE(BattleMgr::getInstance().isAutoFire);

    // The button names the place the next click leads to: "Back" while the developer tab is open,
    // "Developer" otherwise.
    const auto label = [&view] { return view.object().require<ui::Text>("BtnDeveloper/Text").text; };
    view.onDeveloperClick();
    EXPECT_TRUE(view.object().child("TabDeveloper").activeSelf());
    EXPECT_FALSE(tab.activeSelf());
    EXPECT_EQ(label(), LocalizationText::GetText("Back"));
    view.onDeveloperClick();
    EXPECT_TRUE(tab.activeSelf());
    EXPECT_EQ(label(), LocalizationText::GetText("Developer"));
}

/// A phone's first look at the settings stores nothing: its frame rate is probed at the next menu start still, until
/// the player chooses a quality, which is stored and applied at once.
TEST_F(MenuTest, APhonesFirstLookAtTheSettingsStoresNothing) {
    Device::setOffline(true);
    enterMenu();
    MainUI::instance->onSettingClick();
    step(2);
    EXPECT_FALSE(SettingVo::storedQuality()) << "the frame-rate probe would never run again";
    // Sliders and lists alike are covered, since giving a control its first value could set off
    // the same handler as a player's change.
    for (const char* key : {"highFrameRate", "MouseSensitivity", "ZoomSensitivity", "MusicVolume", "AutoFire"}) {
        EXPECT_FALSE(Device::settings().has(key)) << key;
    }
    // Entry 1 of the list stands for QualityLevel::Low, both in the stored value and in the
    // record.
    SettingView::instance->object().child("TabSetting").require<ui::DropDown>("CbGraphicsQuality").setValue(1);
    EXPECT_EQ(SettingVo::storedQuality(), QualityLevel::Low);
    EXPECT_EQ(PlayerDataMgr::settings().graphicsQuality, QualityLevel::Low);
}

/// A logout forgets the way in, leaves the device's guest in the player bar and asks how to come in.
TEST_F(MenuTest, ALogoutForgetsTheLoginShowsTheGuestAndOpensTheLoginView) {
    Device::setOffline(true);
    enterMenu();
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.offlineMode = false;
    // A name that the guest does not have, so that its replacement can be noticed after the
    // logout.
    data.playerDataVo->name = "Someone";
    StoredLogin::setKind(LoginKind::Account);
    // Together with the user id this puts the game in the state of an account login; the logout
    // must clear both, and the stored kind too.
    UserMsgController::isAccountLogin = true;
    UserMsgController::userId = "player-B";
    MainUI::instance->onSettingClick();
    SettingView::instance->onLogoutClick();
    EXPECT_FALSE(StoredLogin::kind()) << "the next start asks again";
    EXPECT_FALSE(UserMsgController::isAccountLogin);
    EXPECT_FALSE(UserMsgController::userId);
    // Logging out is not the same as going offline; that comes only with the player's choice
    // further down.
    EXPECT_FALSE(data.offlineMode);
    // With no tab open, the main screen counts as its own current view.
    EXPECT_EQ(MainUI::instance->currTabView(), MainUI::instance.get()) << "the main screen is back at its root";
    // The guest's name is not fixed here, so the bar is compared with the record, and the next
    // check rules out the old name.
    EXPECT_EQ(button("TopMenu/TxtPlayerName").require<ui::Text>().text, data.playerDataVo->name);
    EXPECT_NE(data.playerDataVo->name, "Someone");
    ASSERT_TRUE(LoginView::instance);
    EXPECT_TRUE(LoginView::instance->isOpen());

    // The settings made while online are shown again after the player has chosen to play offline.
    LoginView::instance->onOfflinePlayClick();
    MainUI::instance->onSettingClick();
    EXPECT_FALSE(SettingView::instance->object().child("TabSetting/BtnLogout").activeSelf())
        << "offline there is no account to leave";
}

}  // namespace
}  // namespace qv
