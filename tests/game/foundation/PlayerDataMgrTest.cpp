/*
 * Drives the player data manager through its currency, statistics, tasks and settings, then the
 * fitting of the game's resolution in Main. The manager, the Main statics and the network client's
 * settings outlive a test, so the fixture resets them and tests put back what they change. Most
 * cases write device settings or call a setter, then read the result from the player record, the
 * screen or the network settings. Loading settings again as on a first start needs the held
 * settings reset first.
 */
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/DebugLog.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/ui/UIMgr.h"
#include "net/Client.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Environment.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

/// Counts the refreshes of the player bar.
struct PlayerBar : Tracked {
    PlayerBar() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::REF_PLAYER_INFO, {this, &PlayerBar::hear});
    }
    void hear(MsgSender, const MsgArgs*) { ++refreshes; }
    // Counts from the bar's construction on, so the totals expected in a test add up over its
    // whole length.
    int refreshes = 0;
};

class PlayerData : public EngineTest {
protected:
    PlayerData() {
        BasisXmlMgr::getInstance().loadTipLoadingData();
        // The manager lives for the whole program; each case starts from a first visit of the menu.
        Device::openDataFolder(device.path());
        Main::configure({});
        // Dropped so that the next load starts from the device's stored values and the defaults.
        data().settingVo.reset();
        net::client().settings = {};
        // Each case begins with 500 gold and 500 banknotes; the sums expected below build on
        // these.
        data().setUserInfo("device-A", "Ada", 0, 0, 500, 500, "11|6|9|8", "1");
    }
    static PlayerDataMgr& data() { return PlayerDataMgr::getInstance(); }
    static PlayerDataVo& player() { return PlayerDataMgr::player(); }
    ScratchFolder device;

    // Reads the open reward popup, so a caller must first make sure that there is one.
    static std::string shownGold() {
        return PopupReward::popupRewardView->object().require<ui::Text>("BG/ImgGold/TxtGold").text;
    }
};

TEST_F(PlayerData, CurrencyShowsItsRewardOutOfBattleAndTheDesktopHasNoGold) {
    PlayerBar bar;
    // 500 and 100 make 600. Out of battle the popup shows the amount at once, and nothing is put
    // on the waiting list.
    data().setGold(100, true);
    EXPECT_EQ(player().gold, 600);
    ASSERT_TRUE(PopupReward::popupRewardView);
    EXPECT_EQ(shownGold(), "100");
    EXPECT_EQ(data().rewardList, (std::array<int, 3>{}));
    PopupReward::Hide();
    step();

    // A loss opens no popup even when showing is asked for: 600 less 50 is 550.
    data().setGold(-50, true);
    data().setBanknote(200, false);
    EXPECT_EQ(player().gold, 550);
    EXPECT_EQ(player().banknote, 700);
    EXPECT_FALSE(PopupReward::popupRewardView);
    // One refresh for each of the three currency changes so far, whether shown or not.
    EXPECT_EQ(bar.refreshes, 3);

    data().addExp(45);
    EXPECT_EQ(player().lv, 2);
    EXPECT_EQ(data().rewardList[PlayerDataMgr::kExp], 45) << "experience waits for the menu wherever it is earned";

    // While a battle is up the rewards wait for the menu as well.
    SceneObject& battle = SceneObject::create("Battle");
    // The scene controller is what marks a battle as running.
    battle.add<SceneController>();
    data().setGold(100, true);
    data().setBanknote(30, true);
    data().setBanknote(70, false);
    EXPECT_EQ(player().gold, 650);
    EXPECT_EQ(player().banknote, 800);
    // The order is gold, banknotes, experience. The 70 banknotes were added without asking to be
    // shown, so they reach the balance (700 + 30 + 70 = 800) but not this list.
    EXPECT_EQ(data().rewardList, (std::array<int, 3>{100, 30, 45}));
    EXPECT_FALSE(PopupReward::popupRewardView);
    // The battle must be gone before the desktop is tried, or the rewards would still count as
    // earned in one.
    battle.destroyNow();

    Main::platform = PlatformType::PC;
    // Ignored on the desktop: gold stays at 650, while the banknotes below still rise from 800 to
    // 1000.
    data().setGold(200, true);
    data().setBanknote(200, false);
    EXPECT_EQ(player().gold, 650);
    EXPECT_EQ(player().banknote, 1000);
    // Six calls since the count stood at 3 have added only five refreshes.
    EXPECT_EQ(bar.refreshes, 8);
}

TEST_F(PlayerData, BattleStatisticsKeepTheBestAndTheDeviceKeepsItsOwn) {
    // The first number is the kills and the fifth the kills in a row. Kills add up, 5 + 7 = 12,
    // while the best match (7) and the best row (4) are kept as maxima.
    data().setMPBattleData(5, 1, 1, 1, 4, 0, 0, 0, 2, 10, 5);
    data().setMPBattleData(7, 1, 0, 1, 2, 0, 0, 0, 0, 10, 5);
    EXPECT_EQ(player().maxKill, 7);
    EXPECT_EQ(player().killInARow, 4);
    EXPECT_EQ(player().kills, 12);
    // The sixth number is a best sent along. When it is not zero it replaces the best held here,
    // even a higher one: 7 becomes 3.
    data().setMPBattleData(0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(player().maxKill, 3) << "the server's own best stands";

    // Single player totals add up, 6 + 2 = 8 kills in 2 matches, and the bests keep the larger
    // value: 6 kills, 5 in a row.
    data().setSPBattleData(6, 2, 1, 1, 3, 1, 0, 2);
    data().setSPBattleData(2, 1, 0, 1, 5, 0, 1, 0);
    // The life time keeps the longer run, 120, while the kills both add up to 13 and keep their
    // best, 9.
    data().setZombieBattleData(120, 9);
    data().setZombieBattleData(60, 4);
    // Another account on the same device: these statistics belong to the device, so the new record
    // finds them once it loads them.
    data().setUserInfo("account-B", "Bob", 0, 0, 0, 0, "11|6|9|8", "1");
    EXPECT_EQ(player().spKills.get(), 0) << "a fresh record reads nothing until the login loads it";
    player().loadStoredStatistics();
    EXPECT_EQ(player().spKills.get(), 8);
    EXPECT_EQ(player().spMatches.get(), 2);
    EXPECT_EQ(player().spKillInARow.get(), 5);
    EXPECT_EQ(player().spMaxKill.get(), 6);
    EXPECT_EQ(player().zombieLifeTime.get(), 120);
    EXPECT_EQ(player().zombieKills.get(), 13);
    EXPECT_EQ(player().zombieMaxKills.get(), 9);
}

TEST_F(PlayerData, ATaskRewardWaitsUntilItIsClaimed) {
    // The tables are read once a program: the menus after this test find the real tasks again.
    const auto tasks = BasisXmlMgr::getInstance().taskList;
    // Task 8 asks for 0, so it would be fulfilled from the start if its kind were counted.
    BasisXmlMgr::getInstance().taskList = {{.id = 7, .type = TaskPo::kWins, .num = 3}, {.id = 8, .type = 9, .num = 0}};
    EXPECT_FALSE(data().checkHasTaskReward()) << "a task of an unknown kind never counts";
    // Three wins today reach the 3 that task 7 asks for.
    Device::settings().set("DayWinCount", 3);
    EXPECT_TRUE(data().checkHasTaskReward());
    // Once its id is on the claimed list, the fulfilled task no longer counts as waiting.
    Device::settings().set("DayRewardList", "7");
    EXPECT_FALSE(data().checkHasTaskReward());
    BasisXmlMgr::getInstance().taskList.clear();
    EXPECT_FALSE(data().checkHasTaskReward());
    BasisXmlMgr::getInstance().taskList = tasks;
}

TEST_F(PlayerData, AMalformedListOfOwnedItemsOwnsNothingOfIt) {
    // One bad entry drops the whole weapon list, the readable 11 and 9 included. The rest of the
    // record is still taken: 40 experience gives level 2.
    data().setUserInfo("device-A", "Ada", 0, 40, 0, 0, "11|x|9", "");
    EXPECT_TRUE(player().buyWeaponList.empty());
    EXPECT_TRUE(player().buyCustomizeList.empty());
    EXPECT_EQ(player().lv, 2);
    // A bag that does not exist gives null, so callers must check before they use the list.
    EXPECT_EQ(data().getSelectBagWeaponList(9), nullptr);
}

TEST_F(PlayerData, StoredSettingsAreTakenAndMalformedOnesReadAsAbsent) {
    Device::settings().set("Language", 1);
    Device::settings().set("SelectRegion", 12);
    Device::settings().set("highFrameRate", 0);
    Device::settings().set("CrouchBtn", 0);
    // Out of range but still a number, so it is limited to 9 and not replaced by the default.
    Device::settings().set("MouseSensitivity", 99);
    Device::settings().set("ZoomSensitivity", 4);
    // Text where a number belongs reads as absent, which leaves the volume at its default of 1.
    Device::settings().set("MusicVolume", "loud");
    data().loadSettingData();

    const SettingVo& settings = PlayerDataMgr::settings();
    EXPECT_EQ(settings.language, LanguageType::cn);
    EXPECT_EQ(net::client().settings.preferredRegion, net::Region::cn) << "rue is no region for a Chinese player";
    EXPECT_EQ(net::client().settings.hosting, net::Hosting::FixedRegion);
    // High frame rate switched off means 40 frames a second.
    EXPECT_EQ(Screen::targetFrameRate(), 40);
    EXPECT_FALSE(BattleMgr::getInstance().isCrouchBtn);
    EXPECT_FALSE(BattleMgr::getInstance().isLeftFireBtn);
    EXPECT_EQ(settings.mouseSensitivity, 9);
    EXPECT_EQ(settings.zoomSensitivity, 4);
    EXPECT_EQ(BattleMgr::zoomSpeed, 4);
    EXPECT_EQ(settings.musicVolume, 1);
    // Quality and difficulty were not stored; these are the phone's defaults, and the desktop's
    // are one step higher.
    EXPECT_EQ(settings.graphicsQuality, QualityLevel::Medium);
    EXPECT_EQ(settings.difficulty, DifficultyLevel::Easy);

    // The touch switches are read again at every call.
    Device::settings().set("CrouchBtn", 5);
    // The settings already held are not reset here, so this shows that the switches are read even
    // on a repeated load.
    data().loadSettingData();
    EXPECT_TRUE(BattleMgr::getInstance().isCrouchBtn) << "a switch out of range reads as absent";
}

TEST_F(PlayerData, TheDesktopAppliesItsStoredDisplayOrFindsTheScreenInItsList) {
    Main::platform = PlatformType::PC;
    // The stored numbers are positions in lists: 3 stands for 8 samples here and for 1280 by 720
    // in the line below.
    Device::settings().set("antiAliasing", 3);
    Device::settings().set("Resolution", 3);
    Device::settings().set("WindowDisplay", 1);
    data().loadSettingData();
    EXPECT_EQ(Graphics::multisampling(), 8);
    EXPECT_EQ(Screen::size(), (PixelSize{1280, 720}));
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(PlayerDataMgr::settings().mouseSensitivity, 5);
    EXPECT_EQ(PlayerDataMgr::settings().graphicsQuality, QualityLevel::High);
    EXPECT_EQ(PlayerDataMgr::settings().difficulty, DifficultyLevel::Normal);

    struct Unstored {
        PixelSize screen;
        // Where the screen's size stands in the list of resolutions.
        int index;
    };
    for (const Unstored& start : {Unstored{{1920, 1080}, 8}, Unstored{{2560, 1440}, 9}}) {
        // The stored choices would win over the screen's state, so they are erased before each
        // start.
        for (const char* key : {"antiAliasing", "Resolution", "WindowDisplay"}) Device::settings().erase(key);
        Screen::setResolution(start.screen, false);
        data().settingVo.reset();
        data().loadSettingData();
        EXPECT_EQ(PlayerDataMgr::settings().resolution, start.index) << start.screen.width;
        EXPECT_EQ(Screen::size(), start.screen) << "an unstored resolution changes nothing";
        EXPECT_EQ(Graphics::multisampling(), 0);
        EXPECT_TRUE(PlayerDataMgr::settings().windowDisplay) << "a game started in a window says so";
    }

    // A new resolution keeps the game in its window until the player asks for the full screen.
    data().resetResolution(1);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::size(), SettingVo::resolutions()[1]);
    // With nothing stored, the load takes over the state the screen is in, here full screen.
    Device::settings().erase("WindowDisplay");
    Screen::setFullScreen(true);
    data().settingVo.reset();
    data().loadSettingData();
    EXPECT_FALSE(PlayerDataMgr::settings().windowDisplay);
    Screen::setFullScreen(false);
}

TEST_F(PlayerData, AFirstStartTakesLanguageAndRegionFromTheDevice) {
    struct FirstStart {
        const char* locale;
        LanguageType language;
        net::Region region;
        net::Hosting hosting;
    };
    // A language the game lacks falls back to English but keeps its region: Dutch gives English
    // and Europe. Europe and South America let the client look for the best region, while the
    // other three are fixed.
    const FirstStart starts[] = {
        {"ko_KR.UTF-8", LanguageType::kr, net::Region::kr, net::Hosting::FixedRegion},
        {"nl_NL.UTF-8", LanguageType::en, net::Region::eu, net::Hosting::BestRegion},
        {"zh_TW.UTF-8", LanguageType::tw, net::Region::cn, net::Hosting::FixedRegion},
        {"pt_BR.UTF-8", LanguageType::pt, net::Region::sa, net::Hosting::BestRegion},
        {"ru_RU.UTF-8", LanguageType::ru, net::Region::ru, net::Hosting::FixedRegion},
    };
    // The privacy notice of a first start is already over the menu when the language is chosen, and speaks it.
    const SceneObject& notice =
        instantiate("Prefab/UI/PopupTips/PopupPrivacyView", &UIMgr::getUICanvasByLayer(UILayerType::Loading));
    // The device's language and the game's go back to what they were for the tests that follow.
    Environment device;
    const std::string language = LocalizationText::GetLanguage();
    for (const FirstStart& start : starts) {
        // LC_ALL outranks the other locale variables, so the machine's own settings do not matter.
        device.set("LC_ALL", start.locale);
        data().settingVo.reset();
        net::client().settings = {};
        data().loadSettingData();
        EXPECT_EQ(PlayerDataMgr::settings().language, start.language) << start.locale;
        EXPECT_EQ(net::client().settings.preferredRegion, start.region) << start.locale;
        EXPECT_EQ(net::client().settings.hosting, start.hosting) << start.locale;
        EXPECT_EQ(notice.child("BG/TxtTitle").require<ui::Text>().text, LocalizationText::GetText("PrivacyPolicy"))
            << start.locale;
    }
    // A stored language would win over the device's at the next start, so storing a default would
    // tie the player to the first locale seen.
    EXPECT_FALSE(Device::settings().has("Language")) << "no default is stored";
    LocalizationText::SetLanguage(language);
}

// A screen, the stored quality or none, and the size and touch speed that must follow.
struct Fit {
    PixelSize screen;
    std::optional<int> quality;
    PixelSize applied;
    float touchSpeed;
};

using MainResolution = EngineTest;

TEST_F(MainResolution, FitsTheQualitysDesignToTheScreen) {
    // The first row scales both sides by two thirds: 2340 by 1080 becomes 1560 by 720. The last
    // row gives the same, since a quality of 7 is out of range and reads as not stored. Quality 3
    // keeps the full size.
    const Fit fits[] = {
        {{2340, 1080}, std::nullopt, {1560, 720}, 1.03f},
        {{1520, 720}, 2, {1160, 550}, 1.0f},
        {{1920, 1080}, 0, {710, 400}, 1.94f},
        {{1920, 1080}, 3, {1920, 1080}, 1.0f},
        {{800, 480}, std::nullopt, {800, 480}, 1.2f},
        {{3200, 1440}, 1, {1222, 550}, 2.54f},
        {{2340, 1080}, 7, {1560, 720}, 1.03f},
    };
    for (const Fit& fit : fits) {
        if (fit.quality) {
            Device::settings().set("GraphicsQuality", *fit.quality);
        } else {
            // The setting stays from row to row, so a row without a quality has to remove the one
            // before it.
            Device::settings().erase("GraphicsQuality");
        }
        // The call overwrites the scaled pair, so each row starts it again from the screen's size.
        Main::screenWidth = Main::scaleWidth = fit.screen.width;
        Main::screenHeight = Main::scaleHeight = fit.screen.height;
        Main::setResolution();
        EXPECT_EQ((PixelSize{Main::scaleWidth, Main::scaleHeight}), fit.applied) << fit.screen.width;
        EXPECT_FLOAT_EQ(Main::touchSpeedScalar, fit.touchSpeed) << fit.screen.width;
    }
}

TEST_F(MainResolution, OnlyADebugBuildShowsTheDevicesFigures) {
    for (const bool debug : {false, true}) {
        BuildSettings settings;
        settings.debug = debug;
        // Set before Main is added, so that it starts under this build's settings.
        Main::configure(settings);
        SceneObject& host = SceneObject::create("Main");
        host.add<Main>();
        step();
        EXPECT_EQ(host.get<DebugLog>() != nullptr, debug);
        host.destroyNow();
        step();
    }
    // The last turn was a debug build; the tests that follow must not inherit that.
    Main::configure({});
}

}  // namespace
}  // namespace qv
