#include "engine/device/Screen.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/SettingView.h"
#include "tests/game/menus/MenuFixture.h"

namespace qv {
namespace {

class DesktopSettingsTest : public MenuTest {
protected:
    /// A screen of a size that the list of resolutions lacks.
    DesktopSettingsTest() : MenuTest(PlatformType::PC, StoreType::Steam, {1366, 700}) { Device::setOffline(true); }

    static SettingView& open() {
        MainUI::instance->onSettingClick();
        return *SettingView::instance;
    }
    static ui::DropDown& dropDown(std::string_view name) {
        return SettingView::instance->object().child("TabSetting").require<ui::DropDown>(name);
    }
};

TEST_F(DesktopSettingsTest, OpeningTheSettingsOnAnUnlistedScreenChangesNothing) {
    const PixelSize screen = Screen::size();
    ASSERT_EQ(std::ranges::find(SettingVo::resolutions(), screen), SettingVo::resolutions().end())
        << "the test's screen must be one that the list lacks";
    enterMenu();
    open();
    step(2);
    EXPECT_EQ(Screen::size(), screen);
    EXPECT_FALSE(Device::settings().has("Resolution"));

    // The player's own choice is applied, and kept.
    dropDown("CbResolution").setValue(0);
    EXPECT_EQ(Device::settings().getInt("Resolution"), 0);
    EXPECT_EQ(PlayerDataMgr::settings().resolution, 0);
}

TEST_F(DesktopSettingsTest, EachChangeIsStoredAtOnceAndALanguageRetitlesTheScreen) {
    enterMenu();
    SettingView& view = open();
    dropDown("CbVSync").setValue(1);
    dropDown("CbAntiAliasing").setValue(2);
    dropDown("CbMotionBlur").setValue(1);
    view.object().child("TabSetting").require<ui::Slider>("MouseSensitivityBar").setValue(4.7f);
    EXPECT_EQ(Device::settings().getInt("vSync"), 1);
    EXPECT_EQ(Device::settings().getInt("antiAliasing"), 2);
    EXPECT_EQ(Device::settings().getInt("MotionBlur"), 1);
    EXPECT_EQ(Device::settings().getInt("MouseSensitivity"), 4);
    EXPECT_EQ(BattleMgr::mouseSpeed, 4);
    EXPECT_EQ(view.object().require<ui::Text>("TabSetting/MouseSensitivityBar/TxtValue").text, "52%");

    dropDown("CbLanguage").setValue(static_cast<int>(LanguageType::de));
    EXPECT_EQ(Device::settings().getInt("Language"), static_cast<int>(LanguageType::de));
    EXPECT_EQ(LocalizationText::GetLanguage(), "de");
    EXPECT_EQ(MainUI::instance->object().require<ui::Text>("TopMenu/TxtViewTitle").text, "Einstellungen");
    EXPECT_EQ(dropDown("CbVSync").options().front(), "Aus") << "the view's own options are rebuilt";
}

TEST_F(DesktopSettingsTest, TheDesktopShowsResolutionAndWindowAndHidesAutoFireAndLogout) {
    enterMenu();
    SceneObject& tab = open().object().child("TabSetting");
    for (const char* shown : {"CbResolution", "LblResolution", "ToggleWindowDisplay", "LblWindowDisplay"}) {
        EXPECT_TRUE(tab.child(shown).activeSelf()) << shown;
    }
    for (const char* hidden : {"CbAutoFire", "LblAutoFire", "BtnLogout"})
        EXPECT_FALSE(tab.child(hidden).activeSelf()) << hidden;
}

TEST_F(MenuTest, AStoredOptionOutsideItsListReadsAsTheDefault) {
    Device::setOffline(true);
    enterMenu();
    PlayerDataMgr::settings().vSync = 7;
    PlayerDataMgr::settings().highFrameRate = -3;
    MainUI::instance->onSettingClick();
    SceneObject& tab = SettingView::instance->object().child("TabSetting");
    EXPECT_EQ(tab.require<ui::DropDown>("CbVSync").value(), SettingVo{}.vSync);
    EXPECT_EQ(tab.require<ui::DropDown>("CbFps30Mode").value(), SettingVo{}.highFrameRate);
    EXPECT_FALSE(tab.child("CbResolution").activeSelf()) << "a phone has no resolution list";
}

}  // namespace
}  // namespace qv
