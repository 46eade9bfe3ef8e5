/*
 * Tests the main menu as a player meets it: the first start with or without a network, the buttons
 * of each platform, Escape and Back, the music, the weapon preview, rewards and the graphics
 * quality probe. The usual path is to set network, build, stored login or settings first, then
 * call enterMenu, which acts on them, then click, step frames and read the scene back. Much of the
 * state lives in singletons and static instances that outlast one entry into the menu, so tests
 * that loop over cases reset or undo what the next round depends on.
 */
#include "engine/audio/SoundSource.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupPrivacyView.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/LoadingSceneView.h"
#include "game/menus/LoginView.h"
#include "game/menus/PlayerDataView.h"
#include "game/menus/SettingView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/WeaponTextures.h"
#include "game/menus/WeaponView.h"
#include "game/player/WeaponTags.h"
#include "kit/ads/AdCard.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/support/Surfaces.h"

namespace qv {
namespace {

// Ids of customizations, used below as a camouflage, a sight and an effect. The tests add each id
// to buyCustomizeList before putting it on a weapon, so that the loadout wears something the
// player owns.
constexpr int kDesert = 2;
constexpr int kReflex = 2001;
constexpr int kEmber = 1001;

// The y is local to the button's parent and grows upwards, so a button further down the column has
// a more negative value.
float heightOf(std::string_view button) {
    return MainUI::instance->object().child("LeftMenu").child(button).localPosition().y;
}

TEST_F(MenuTest, AFirstStartWithoutNetworkPlaysOfflineWithTheShortColumn) {
    // Set before enterMenu, because the menu decides between login and offline play while it
    // starts.
    Device::setOffline(true);
    enterMenu();
    EXPECT_TRUE(PlayerDataMgr::getInstance().offlineMode);
    // The view may never have been created, so a null instance counts as closed too.
    EXPECT_FALSE(LoginView::instance && LoginView::instance->isOpen());
    EXPECT_EQ(button("TopMenu/TxtViewTitle").require<ui::Text>().text, LocalizationText::GetText("OfflineMode"));
    for (const char* hidden : {"LeftMenu/BtnMultiplayer", "LeftMenu/BtnShop", "LeftMenu/BtnProfile", "BtnWatchAD",
                               "TopMenu/BtnGold", "TopMenu/BtnTask", "TopMenu/BtnRanking"}) {
        EXPECT_FALSE(button(hidden).activeSelf()) << hidden;
    }
    // The three heights lie 80 apart: -120, -200 and -280. A hidden button that still took up its
    // place would push those under it further down.
    EXPECT_EQ(heightOf("BtnSingleplayer"), -120);
    EXPECT_EQ(heightOf("BtnZombie"), -200);
    EXPECT_EQ(heightOf("BtnSetting"), -280);
}

class DesktopMenuTest : public MenuTest {
protected:
    // Only the build is chosen here. Entering the menu is left to each test, so that it can first
    // set the network state.
    DesktopMenuTest() : MenuTest(PlatformType::PC, StoreType::Steam) {}
};

/// A desktop has banknotes and no gold: its balance stands beside the tasks, with no empty place between them.
TEST_F(DesktopMenuTest, TheBalanceLeavesNoGapInTheTopBar) {
    enterMenu();
    // A second login lays the bar out again.
    for (int again = 0; again < 2; ++again) {
        MainUI::instance->showViewInfo();
        // Refreshing the view can change which buttons are shown; the layout has to run before the
        // rectangles are read, or they would still describe the earlier arrangement.
        ui::arrangeAll();
        EXPECT_FALSE(button("TopMenu/BtnGold").activeSelf());
        const Rect balance = ui::Placement::of(button("TopMenu/BtnBanknote")).screenRect();
        const Rect tasks = ui::Placement::of(button("TopMenu/BtnTask")).screenRect();
        // Measured from the right edge of the balance to the left edge of the tasks. A balance at
        // x 100 with width 120 and tasks at 230 give 10, which passes; tasks at 210 give -10, an
        // overlap.
        const float gap = tasks.x - (balance.x + balance.width);
        EXPECT_GE(gap, 0) << "they overlap";
        EXPECT_LE(gap, 16) << "an empty place lies between them";
    }
}

/// The currency buttons and the shop look the same from the first frame to the first reward: what a platform or a
/// store has not (a desktop has no gold, so neither its counter nor the shop) is never shown, even while the privacy
/// notice and the login hold the screen, and the login's refresh takes nothing else away.
TEST_F(MenuTest, TheCurrencyButtonsAndTheShopAreTheSameBeforeAndAfterTheFirstLogin) {
    struct Case {
        const char* build;
        PlatformType platform;
        StoreType store;
        bool gold, shop, watchAd;     // shown
        bool goldTaps, banknoteTaps;  // clickable
    };
    // In each row the balances take taps exactly where the shop is shown. Gold and the
    // advertisement button go with the phone, whatever its store, so the domestic store's phone
    // shows a gold counter that does nothing when tapped.
    const Case cases[] = {
        {"desktop", PlatformType::PC, StoreType::Steam, false, false, false, false, false},
        {"phone, domestic store", PlatformType::Mobile, StoreType::Android, true, false, true, false, false},
        {"phone, other store", PlatformType::Mobile, StoreType::GooglePlay, true, true, true, true, true},
    };
    // A server on this machine counts as a network; nobody answers there.
    Device::noteServer("127.0.0.1:9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        // Works on a copy of the current settings, so only platform and store differ between the
        // cases.
        BuildSettings build = Main::settings();
        build.platform = c.platform;
        build.store = c.store;
        Main::configure(build);
        // Drops the player loaded by the case before. Otherwise playerDataVo would still be set
        // and the layout behind the notice would be checked with a player already logged in.
        PlayerDataMgr::getInstance() = {};
        PlayerDataMgr::getInstance().userId = PlayerDataMgr::getInstance().deviceId = "device-A";
        // With no stored answer the privacy notice comes up again for each case and holds the
        // login back, which the first layout check needs.
        Device::settings().erase("ShowPrivacy");
        enterMenu();
        ASSERT_FALSE(PlayerDataMgr::getInstance().playerDataVo) << "the notice holds the login back";

        const auto expectLayout = [&c](std::string_view when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(button("TopMenu/BtnGold").activeSelf(), c.gold);
            EXPECT_TRUE(button("TopMenu/BtnBanknote").activeSelf());
            EXPECT_EQ(button("LeftMenu/BtnShop").activeSelf(), c.shop);
            EXPECT_EQ(button("BtnWatchAD").activeSelf(), c.watchAd);
            // Where gold is hidden its tap state has no meaning, so it is compared only where the
            // counter is shown.
            if (c.gold) {
                EXPECT_EQ(button("TopMenu/BtnGold").require<ui::Button>().interactable, c.goldTaps);
            }
            EXPECT_EQ(button("TopMenu/BtnBanknote").require<ui::Button>().interactable, c.banknoteTaps);
        };
        expectLayout("behind the privacy notice");

        // The login's reply, then the first day's reward.
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        // Nobody answers at the server's address, so the test fills in the player itself. The
        // record is set and loaded before the view is refreshed, and the balance changes last, as
        // it would with a reward.
        data.setUserInfo("device-A", "Kestrel", 1, 0, 0, 0, "11|6|9|8", "1");
        data.loadPlayerData();
        MainUI::instance->showViewInfo();
        data.setBanknote(2000, true);
        step();
        expectLayout("after the first reward");
        EXPECT_EQ(button("TopMenu/BtnBanknote/TxtBanknote").require<ui::Text>().text, "2000");
    }
}

/// Escape closes what lies on top: an open drop-down's list first, then the view under it.
TEST_F(DesktopMenuTest, EscapeClosesAnOpenListBeforeItsView) {
    Device::setOffline(true);
    enterMenu();
    click("LeftMenu/BtnSetting");
    step();
    SettingView& settings = SettingView::getInstance();
    ASSERT_TRUE(settings.isOpen());
    auto& language = settings.object().child("TabSetting/CbLanguage").require<ui::DropDown>();
    language.onClick({});
    step();
    // revealRow doubles as the probe for the list: it returns true while the list is open and
    // false once it has closed.
    ASSERT_TRUE(language.revealRow(0)) << "the list opens";
    escape();
    EXPECT_FALSE(language.revealRow(0)) << "the list closes";
    EXPECT_TRUE(settings.isOpen()) << "and only the list";
    escape();
    EXPECT_FALSE(settings.isOpen());
    // Either no box exists or its object is inactive; both count as nothing being asked.
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView && PopupMsgBox::popupMsgBoxView->object().active())
        << "one Escape went back to the main screen, and asked nothing yet";
}

/// Over an open box Escape does what a tap beside it does, and the view under the box stays: the quit box and the
/// room password box close, a box that a tap beside leaves open stays, and the next Escape is the screen's again.
TEST_F(MenuTest, EscapeOverABoxActsAsATapBesideIt) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    escape();
    ASSERT_EQ(messageBox(), LocalizationText::GetText("Msg_5"));
    escape();
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView) << "Escape on the quit box closes it, as its cancel does";

    click("LeftMenu/BtnSetting");
    step();
    ASSERT_EQ(menu.currTabView(), SettingView::instance.get());
    // show opens the box, open tells whether it is still there, and closes is what one Escape is
    // expected to do. Where closes is true the box's cancel callback must run exactly once as
    // well.
    struct Case {
        const char* box;
        std::function<void()> show;
        std::function<bool()> open;
        bool closes;
    };
    // Shared by the boxes that can be cancelled and never reset, so each round compares it with
    // the count taken before its own Escape.
    int cancelled = 0;
    const auto inputOpen = [] { return static_cast<bool>(PopupInput::popupInputView); };
    const auto msgOpen = [] { return static_cast<bool>(PopupMsgBox::popupMsgBoxView); };
    const Case cases[] = {
        {"password box",
         [&cancelled] {
             // Unlike the name box further down, this one passes a cancel callback and a trailing
             // true, and it is expected to close on Escape while the name box stays.
             PopupInput::Show(
                 "", "password", "", "", [](const std::string&) {}, [&cancelled] { ++cancelled; }, true);
         },
         inputOpen, true},
        {"name box, no close", [] { PopupInput::Show("", "name", "", "", [](const std::string&) {}); }, inputOpen,
         false},
        {"ok box", [] { PopupMsgBox::Show("", "note"); }, msgOpen, false},
        {"ok or cancel box",
         [&cancelled] {
             PopupMsgBox::Show("", "sure?", {}, MessageBoxStyleType::OK_CANCLE, [&cancelled] { ++cancelled; });
         },
         msgOpen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const int cancelledBefore = cancelled;
        c.show();
        step();
        escape();
        EXPECT_EQ(c.open(), !c.closes);
        EXPECT_EQ(cancelled, cancelledBefore + (c.closes ? 1 : 0)) << "the box's own cancel ran";
        EXPECT_EQ(menu.currTabView(), SettingView::instance.get()) << "the view under the box stays";
        EXPECT_TRUE(SettingView::instance->isOpen());
        // Two of the boxes are still open at this point by design. Without hiding them, the next
        // round would start with a stale box, and the last Escape below would act on it and not on
        // the screen. Both kinds are hidden in each round, whichever was shown.
        PopupInput::Hide();
        PopupMsgBox::Hide();
    }
    escape();
    EXPECT_EQ(menu.currTabView(), &menu) << "without a box Escape goes back";
}

/// A line being typed in a tab view (a room's name in the lobby) takes Escape for itself: the first only leaves the
/// field, and the view stays with what was typed; the next goes back.
TEST_F(DesktopMenuTest, EscapeInAFieldOnlyLeavesTheField) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    click("LeftMenu/BtnSetting");
    step();
    ASSERT_EQ(menu.currTabView(), SettingView::instance.get());
    // The settings serve as the tab view here: a themed input field is created under them, so the
    // rule can be checked without opening a lobby.
    auto& field = instantiate("Prefab/UI/Theme/InputField", &SettingView::instance->object()).require<ui::InputField>();
    step();
    field.focus();
    step();
    escape();
    // Focus and view are checked separately, since a single Escape that both left the field and
    // went back would pass the first check alone.
    EXPECT_FALSE(ui::InputField::focused());
    EXPECT_EQ(menu.currTabView(), SettingView::instance.get()) << "the view stays";
    escape();
    EXPECT_EQ(menu.currTabView(), &menu);
}

/// While the loading screen, the privacy notice or an advertisement covers the menu, Escape has nothing to act on: the
/// lobby under it stays, and nothing asks to quit.
TEST_F(MenuTest, EscapeDoesNothingUnderWhatCoversTheMenu) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    struct Cover {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
    };
    // The notice is looked up with Inactive::Include when it is to be shown, since it already
    // exists but is switched off; to hide it, the plain lookup of active objects is enough.
    const Cover covers[] = {
        {"loading screen", [] { LoadingSceneView::getInstance().Open(); },
         [] { LoadingSceneView::getInstance().Close(); }},
        {"privacy notice", [] { World::findComponent<PopupPrivacyView>(Inactive::Include)->object().setActive(true); },
         [] { World::findComponent<PopupPrivacyView>()->object().setActive(false); }},
        {"advertisement",
         [] {
             // Takes out the service in use at that moment, so that show can bring up the AdCard
             // which the hide step looks for and skips.
             Advertising::replace(nullptr);
             Advertising::service().show(Advertising::kRewarded, {});
         },
         [] {
             if (auto* card = World::findComponent<AdCard>()) card->skip();
         }},
    };
    for (const Cover& cover : covers) {
        // An empty name means the root screen, where Escape would otherwise ask to quit; the other
        // entry opens a tab view, where it would otherwise go back. Both effects have to be held
        // off by each cover.
        for (const char* from : {"", "LeftMenu/BtnSingleplayer"}) {
            SCOPED_TRACE(std::string(cover.name) + " over " + (*from ? from : "the root screen"));
            if (*from) click(from);
            step();
            BaseView* before = menu.currTabView();
            cover.show();
            // The cover gets two frames to come up before the key arrives.
            step(2);
            // Press and release are posted by hand with a frame for each, so that neither half of
            // the key stroke may reach the menu under the cover.
            Input::post(KeyEvent{Key::Escape, true});
            step();
            Input::post(KeyEvent{Key::Escape, false});
            step();
            EXPECT_EQ(menu.currTabView(), before);
            EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);
            // Goes back by a direct call, as Escape is the very thing being held off. The next
            // round counts on starting from the root screen.
            if (before != &menu) {
                EXPECT_TRUE(before->isOpen());
                menu.doBackView();
            }
            cover.hide();
            step();
        }
    }
}

TEST_F(MenuTest, AFirstStartOnAPhoneWithoutAStoredLoginAsksHowToComeIn) {
    // A server on this machine counts as a network.
    Device::noteServer("127.0.0.1:9");
    enterMenu();
    // On failure the message prints offlineMode, isOnline and whether a player was loaded, which
    // tells why the menu took another way than the login.
    ASSERT_TRUE(LoginView::instance) << PlayerDataMgr::getInstance().offlineMode << Device::isOnline()
                                     << static_cast<bool>(PlayerDataMgr::getInstance().playerDataVo);
    EXPECT_TRUE(LoginView::instance->isOpen());
    EXPECT_FALSE(PlayerDataMgr::getInstance().playerDataVo);

    // Nothing on the screen behind it may act on a player who does not exist yet.
    for (const char* path : {"TopMenu/BtnPlayerData", "TopMenu/BtnGold", "TopMenu/BtnBanknote", "TopMenu/BtnTask",
                             "TopMenu/BtnRanking", "LeftMenu/BtnSingleplayer", "LeftMenu/BtnZombie",
                             "LeftMenu/BtnWeapon", "LeftMenu/BtnShop", "LeftMenu/BtnProfile", "BtnWatchAD"}) {
        click(path);
        step();
        // A button that did act would change the current tab view, so comparing it with the root
        // screen covers all the paths in one check.
        EXPECT_EQ(MainUI::instance->currTabView(), MainUI::instance.get()) << path;
    }
    EXPECT_TRUE(ads->shown.empty()) << "nor is an advertisement started for nobody";
}

/// The way in at a first start with a network, by what is stored. Nobody listens at the server's address, so each
/// login that is sent fails at once: a guest's leads to offline play, an account's back to the login view.
TEST_F(MenuTest, TheFirstStartLogsInWithTheStoredAccountOrAsTheDevicesGuest) {
    struct Case {
        const char* name;
        PlatformType platform;
        std::optional<LoginKind> kind;
        bool withPassword;
        bool asAccount;
        bool offline;
        // Null means that the login view stays closed, an empty string that it is open without a
        // message, and other text is the localization key of the message it shows.
        const char* loginMessage;
    };
    // The account's password is kept from the second case on.
    const Case cases[] = {
        {"an account's id without its password", PlatformType::Mobile, LoginKind::Account, false, false, true, nullptr},
        {"nothing stored", PlatformType::Mobile, std::nullopt, false, false, false, ""},
        {"an account with its password", PlatformType::Mobile, LoginKind::Account, true, true, false, "LoginMsg7"},
        {"a guest", PlatformType::Mobile, LoginKind::Guest, true, false, true, nullptr},
        {"a desktop, whatever is stored", PlatformType::PC, LoginKind::Account, true, false, true, nullptr},
    };
    Device::noteServer("127.0.0.1:9");
    for (const Case& start : cases) {
        SCOPED_TRACE(start.name);
        BuildSettings build = Main::settings();
        build.platform = start.platform;
        // The account server has an address of its own, so it too is pointed at this machine;
        // otherwise an account login would go wherever the build's settings lead.
        build.accountsUrl = "https://127.0.0.1:9/Quorvane/";
        Main::configure(build);
        // Player data, account, login flag and stored kind all outlive enterMenu. Each is put back
        // so that a case starts like a first launch and does not inherit the login of the one
        // before.
        PlayerDataMgr::getInstance() = {};
        PlayerDataMgr::getInstance().userId = PlayerDataMgr::getInstance().deviceId = "device-A";
        UserMsgController::getInstance().forgetAccount();
        UserMsgController::isLogin = false;
        StoredLogin::forgetKind();
        if (start.kind) StoredLogin::setKind(*start.kind);
        if (start.withPassword) {
            StoredLogin::setAccount("player-B", "secret-B");
        } else {
            // Also runs for the case named "nothing stored", which therefore has an id but no
            // kind, and is expected to end at the login view. The first case has the same id with
            // the Account kind and no password, and is expected to go in as the guest.
            Device::settings().set("UserId", "player-B");
        }

        enterMenu();
        // Read before any time passes: the choice between account and guest is made on entering
        // the menu, not when the reply comes.
        EXPECT_EQ(UserMsgController::isAccountLogin, start.asAccount);
        if (start.asAccount) {
            EXPECT_EQ(UserMsgController::userId, "player-B");
        }
        // Leaves time for the refused connection to be reported. Only then does a guest's login
        // turn into offline play and an account's into the login view with LoginMsg7.
        stepSeconds(3);
        EXPECT_EQ(PlayerDataMgr::getInstance().offlineMode, start.offline);
        const bool loginView = LoginView::instance && LoginView::instance->isOpen();
        EXPECT_EQ(loginView, start.loginMessage != nullptr);
        if (loginView) {
            const std::string expected = *start.loginMessage ? LocalizationText::GetText(start.loginMessage) : "";
            EXPECT_EQ(LoginView::instance->message(), expected);
        }
    }
}

TEST_F(MenuTest, TheMusicFadesInToTheSettingAndASilentSettingStaysSilent) {
    Device::setOffline(true);
    PlayerDataMgr::getInstance().loadSettingData();
    // Set after the settings are loaded and before the menu is entered, so the fade aims at this
    // value from its first frame.
    PlayerDataMgr::settings().musicVolume = 0.72f;
    MainUI& menu = enterMenu();
    std::vector<float> heard{menu.bgmVolume()};
    for (int frame = 0; frame < 200; ++frame) {
        step();
        // Keeps only changes, so frames after the end of the fade add nothing and the size of the
        // list counts the distinct volumes.
        if (menu.bgmVolume() != heard.back()) heard.push_back(menu.bgmVolume());
    }
    // Fourteen volumes from 0.1 to 0.75 make thirteen rises of 0.05 on average. The setting is
    // 0.72: 0.70 still falls short, so the fade takes one more rise and ends slightly above it.
    ASSERT_EQ(heard.size(), 14u);
    EXPECT_FLOAT_EQ(heard.front(), 0.1f);
    EXPECT_NEAR(heard.back(), 0.75f, 1e-4);

    PlayerDataMgr::settings().musicVolume = 0;
    // Loading the scene again builds a new menu. The reference taken above belongs to the old one,
    // so the volume is read through MainUI::instance from here on.
    Scenes::load("Main");
    step(60);
    EXPECT_EQ(MainUI::instance->bgmVolume(), 0) << "a player who turned the music off hears none";
}

/// Once the music has faded in, a louder volume chosen in the settings is what plays, not a fade from the old one.
TEST_F(MenuTest, AVolumeChosenInTheSettingsAfterTheFadeInPlaysAtOnce) {
    Device::setOffline(true);
    PlayerDataMgr::getInstance().loadSettingData();
    // The second value starts from silence, where there was no fade to finish, and has to follow
    // the slider just as directly.
    for (const float stored : {0.3f, 0.f}) {
        PlayerDataMgr::settings().musicVolume = stored;
        Scenes::load("Main");
        step(200);
        const SceneObject* music = World::find(SoundUtil::kMenuMusic);
        ASSERT_TRUE(music && music->get<SoundSource>());
        // The fade may end up to one rise of 0.05 above the stored volume, hence the wide
        // tolerance. It also proves that the fade is over before the slider moves.
        ASSERT_NEAR(music->get<SoundSource>()->volume, stored, 0.05f);

        MainUI::instance->onSettingClick();
        SettingView::instance->object().require<ui::Slider>("TabSetting/MusicVolumeBar").setValue(0.8f);
        // Thirty frames are checked one by one, since a fade that started again would show the
        // right volume only at its end.
        for (int frame = 0; frame < 30; ++frame) {
            step();
            EXPECT_FLOAT_EQ(music->get<SoundSource>()->volume, 0.8f) << "from " << stored << ", frame " << frame;
        }
    }
}

TEST_F(MenuTest, ATabViewOpensOnceAndBackBringsTheRootScreenBack) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    click("LeftMenu/BtnSetting");
    step();
    ASSERT_EQ(menu.currTabView(), SettingView::instance.get());
    EXPECT_TRUE(button("TopMenu/BtnBack").activeSelf());
    EXPECT_FALSE(button("LeftMenu/BtnSingleplayer").activeSelf());
    EXPECT_FALSE(button("TopMenu/TxtPlayerName").activeSelf()) << "the settings hide the player bar";
    // The top bar's profile button is still there, and the profile keeps the bar that the settings hid.
    click("TopMenu/BtnPlayerData");
    // The profile is entered straight from the settings without going back first, so the switch
    // itself has to restore the parts of the bar that the settings hid.
    ASSERT_EQ(menu.currTabView(), PlayerDataView::instance.get());
    for (const char* part : {"TopMenu/TxtPlayerName", "TopMenu/TxtPlayerLv", "TopMenu/BarExp"}) {
        EXPECT_TRUE(button(part).activeSelf()) << part;
    }
    click("LeftMenu/BtnSetting");
    ASSERT_EQ(menu.currTabView(), SettingView::instance.get());

    // Closes the view without telling the menu, which still counts it as the current one. A click
    // that opened it again would now be visible, whereas with the view left open it would go
    // unnoticed.
    SettingView::instance->Close();
    click("LeftMenu/BtnSetting");
    EXPECT_FALSE(SettingView::instance->isOpen()) << "entering the view that is on show does nothing";

    // Only the press is posted: the menu goes back on the press and does not wait for the release.
    Input::post(KeyEvent{Key::Escape, true});
    step();
    EXPECT_EQ(menu.currTabView(), &menu);
    EXPECT_FALSE(button("TopMenu/BtnBack").activeSelf());
    EXPECT_TRUE(button("LeftMenu/BtnSingleplayer").activeSelf());
    EXPECT_TRUE(button("TopMenu/TxtPlayerName").activeSelf());
    EXPECT_EQ(heightOf("BtnSetting"), -280) << "the offline column again";

    // The key has to come up first, or the second Escape would be the old press still held and not
    // a new one.
    Input::post(KeyEvent{Key::Escape, false});
    step();
    Input::post(KeyEvent{Key::Escape, true});
    step();
    EXPECT_EQ(messageBox(), LocalizationText::GetText("Msg_5")) << "Escape on the root screen asks to quit";
}

/// The preview shows the loadout as the armoury left it, also when another tab view came between.
TEST_F(MenuTest, ThePreviewWearsTheArmourysCamouflageWhicheverWayTheMenuIsReached) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    ASSERT_TRUE(menu.currWeapon());
    // Taken before anything is customized, as the reference for the preview's own textures.
    const WeaponTextureList own = defaultTexturesOf(*menu.currWeapon());
    // Asks for the current weapon on each call, as the preview's model may have been replaced
    // since. Only the textures are compared, not the first members of the pairs, and lists of
    // different length count as different.
    const auto wearsOwn = [&menu, &own] {
        const WeaponTextureList now = defaultTexturesOf(*menu.currWeapon());
        return std::ranges::equal(now, own, [](const auto& a, const auto& b) { return a.second == b.second; });
    };
    for (const char* between : {"", "TopMenu/BtnPlayerData"}) {
        SCOPED_TRACE(between);
        click("LeftMenu/BtnWeapon");
        step();
        const WeaponPo* shown = WeaponView::instance->currWeaponPo();
        ASSERT_TRUE(shown && shown->type == WeaponEquipType::Primary);
        PlayerDataMgr::player().buyCustomizeList.push_back(kDesert);
        WeaponMgr::setWeaponCamouflage(*shown, kDesert, PlayerDataMgr::getInstance().curBagId);
        // In the second round the way back leads through the profile, so the preview must pick up
        // the change even when the armoury is not the view being left last.
        if (*between) click(between);
        step();
        menu.doBackView();
        step();
        EXPECT_FALSE(wearsOwn()) << "the preview still wears its own textures";
        // Camouflage 0 gives the weapon its own textures back. This checks the opposite change and
        // lets the next round start from a plain weapon.
        WeaponMgr::setWeaponCamouflage(*shown, 0, PlayerDataMgr::getInstance().curBagId);
        click("LeftMenu/BtnWeapon");
        step();
        menu.doBackView();
        step();
        EXPECT_TRUE(wearsOwn());
    }
}

TEST_F(MenuTest, ThePreviewAndTheArmouryEachWearOneSightAndNoneOnceNoneIsChosen) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    // Returns -1 when there is no weapon or no mount, so an expected 0 proves that the mount
    // exists and is empty, not that the lookup failed.
    const auto sightsOn = [](SceneObject* weapon) {
        const SceneObject* mount = weapon ? SceneObjectUtil::findChildByName(weapon, "SightRoot") : nullptr;
        return mount ? mount->childCount() : -1;
    };
    const WeaponPo& rifle = *WeaponMgr::getInstance().getWeaponById(11);
    const int bag = PlayerDataMgr::getInstance().curBagId;
    PlayerDataMgr::player().buyCustomizeList.push_back(kReflex);
    WeaponMgr::setWeaponSight(rifle, kReflex, bag);
    // Each change of the balances refreshes the player bar, the preview with it.
    for (int refresh = 0; refresh < 3; ++refresh) PlayerDataMgr::getInstance().setBanknote(10, false);
    step();
    ASSERT_EQ(menu.currWeapon()->name(), "M4");
    EXPECT_EQ(sightsOn(menu.currWeapon()), 1);

    click("LeftMenu/BtnWeapon");
    step();
    WeaponView& armoury = *WeaponView::instance;
    ASSERT_EQ(armoury.currWeaponPo(), &rifle);
    EXPECT_EQ(sightsOn(armoury.currWeapon()), 1);
    PlayerDataMgr::getInstance().setBanknote(10, false);
    armoury.showOrHideCustomize(true, false);
    armoury.showTabView(2);
    // The grid's entries are named after their ids: "2002" is a second sight and "0" the choice of
    // none. The customize panel and its tab are opened first so that the entries are there to be
    // clicked.
    SceneObject& grid = armoury.object().child("TabCustomize/CustomizeScrollView/Viewport/Content");
    armoury.onCustomizeItemClick(grid.child("2002"));
    step();
    EXPECT_EQ(sightsOn(armoury.currWeapon()), 1) << "the sight tried on joins the one before";
    armoury.onCustomizeItemClick(grid.child("0"));
    step();
    EXPECT_EQ(sightsOn(armoury.currWeapon()), 0);
    menu.doBackView();
    step();
    EXPECT_EQ(sightsOn(menu.currWeapon()), 0) << "the preview wears a sight that is no longer chosen";
}

/// The armoury's model and the preview each wear the loadout's effect, and leaving the armoury takes away only its
/// model's.
TEST_F(MenuTest, ThePreviewWearsTheLoadoutsEffectAgainOnceTheArmouryCloses) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    // Effects are counted by their emitters under the weapon. A missing weapon counts as zero.
    const auto effectsOn = [](SceneObject* weapon) {
        return weapon ? weapon->getAllInChildren<MeshEmitter>().size() : 0;
    };
    const WeaponPo& rifle = *WeaponMgr::getInstance().getWeaponById(11);
    PlayerDataMgr::player().buyCustomizeList.push_back(kEmber);
    WeaponMgr::setWeaponEffect(rifle, kEmber, PlayerDataMgr::getInstance().curBagId);

    for (const char* between : {"", "LeftMenu/BtnSetting"}) {
        SCOPED_TRACE(between);
        click("LeftMenu/BtnWeapon");
        stepSeconds(0.2f);
        ASSERT_EQ(WeaponView::instance->currWeaponPo(), &rifle);
        EXPECT_GT(effectsOn(WeaponView::instance->currWeapon()), 0U);
        EXPECT_EQ(effectsOn(menu.currWeapon()), 0U) << "the preview's effect shows behind the armoury";
        if (*between) click(between);
        step();
        menu.doBackView();
        step();
        EXPECT_GT(effectsOn(menu.currWeapon()), 0U) << "the preview has lost the loadout's effect";
        // Compares the whole world with the preview alone. If the preview has one emitter and the
        // closed armoury left one behind, the world holds two and the check fails.
        EXPECT_EQ(World::findComponents<MeshEmitter>().size(), effectsOn(menu.currWeapon()))
            << "an effect of the armoury's model is left behind";
    }
}

/// Behind a tab view the showroom's camera shows nothing of the figure's weapon: not the gun, nor its sight or effect.
TEST_F(MenuTest, BehindATabViewThePreviewsWeaponAndItsAttachmentsAreOutOfSight) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    const WeaponPo& rifle = *WeaponMgr::getInstance().getWeaponById(11);
    const int bag = PlayerDataMgr::getInstance().curBagId;
    for (const int bought : {kReflex, kEmber}) PlayerDataMgr::player().buyCustomizeList.push_back(bought);
    WeaponMgr::setWeaponSight(rifle, kReflex, bag);
    WeaponMgr::setWeaponEffect(rifle, kEmber, bag);
    // A change of the balances refreshes the player bar, the preview with it.
    PlayerDataMgr::getInstance().setBanknote(10, false);
    step();
    // Taken after the refresh, which may have given the preview another model.
    SceneObject& weapon = *menu.currWeapon();
    // Both attachments must be present before the loop below, which goes over whatever renderers
    // it finds and would otherwise pass with the gun alone.
    ASSERT_GT(weapon.getAllInChildren<MeshEmitter>().size(), 0U);
    ASSERT_EQ(SceneObjectUtil::findChildByName(&weapon, "SightRoot")->childCount(), 1);

    click("LeftMenu/BtnSetting");
    step();
    const Camera& behindTabs = World::find("CameraRoot")->child("Main Camera").require<Camera>();
    // The weapon is still there behind the tab view; it is out of sight when none of its parts
    // lies on a layer that the camera's mask includes.
    for (const Renderer* part : weapon.getAllInChildren<Renderer>()) {
        EXPECT_FALSE(behindTabs.cullingMask.has(part->object().layer())) << part->object().name() << " shows";
    }
}

TEST_F(MenuTest, TheGatesSayWhyTheyRefuse) {
    Device::setOffline(true);
    enterMenu();
    // Called directly, as the multiplayer button is hidden in offline play and cannot be clicked.
    MainUI::instance->onMultiplayerClick();
    EXPECT_EQ(messageBox(), LocalizationText::GetText("Msg_6"));

    // Weapon 11 is left out although the bag carries it, so the check before a battle has to
    // refuse. Putting it back below lets the same check pass for the zombie mode.
    PlayerDataMgr::player().buyWeaponList = {6, 9, 8};
    click("LeftMenu/BtnSingleplayer");
    EXPECT_EQ(messageBox(), "Verification Failed") << "the bag holds a weapon that is not owned";
    EXPECT_FALSE(SingleplayerView::instance && SingleplayerView::instance->isOpen());

    PlayerDataMgr::player().buyWeaponList = {11, 6, 9, 8};
    click("LeftMenu/BtnZombie");
    EXPECT_TRUE(SingleplayerView::instance->isOpen());
    EXPECT_TRUE(BattleMgr::getInstance().isZombieMode());
}

TEST_F(MenuTest, PendingRewardsShowOnceAndEveryOtherReturnShowsAnInterstitial) {
    Device::setOffline(true);
    MainUI& menu = enterMenu();
    step(2);
    // Forgets whatever was shown on entering, so that only the returns made in the loop are
    // counted.
    ads->shown.clear();
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    for (int round = 1; round <= 12; ++round) {
        data.rewardList = {100, 200, 50};
        menu.showViewInfo();
        ASSERT_TRUE(PopupReward::popupRewardView) << round;
        // The pending amounts are zeroed as soon as the popup is shown, which is why the second
        // refresh of the same round finds nothing to show.
        EXPECT_EQ(data.rewardList, (std::array<int, 3>{}));
        PopupReward::Hide();
        menu.showViewInfo();
        EXPECT_FALSE(PopupReward::popupRewardView) << "nothing pending, no popup";
    }
    // The whole list is compared, so an advertisement of another kind fails the test just as a
    // wrong count does.
    EXPECT_EQ(ads->shown, std::vector<std::string>(5, "video"));
}

TEST_F(MenuTest, APhoneThatCannotKeepUpStoresALowerQualityOnceAndIsNotProbedAgain) {
    Device::setOffline(true);
    enterMenu();
    SceneObject& sampler = *World::find("FPSInfo");
    EXPECT_TRUE(sampler.active() && !sampler.require<ui::Text>().enabled()) << "it samples without showing figures";
    // Twenty-five frames of 0.2 seconds are five seconds at five frames a second, slow enough for
    // the probe to step in.
    for (int frame = 0; frame < 25; ++frame) engine.frame(0.2);
    EXPECT_EQ(Device::settings().getInt("GraphicsQuality"), static_cast<int>(QualityLevel::Low));
    EXPECT_EQ(PlayerDataMgr::settings().graphicsQuality, QualityLevel::Low);
    EXPECT_FALSE(sampler.active());

    // Stored and live setting are both raised to High, as if the player had chosen it. After a
    // reload the same slow frames must leave it alone, because a quality is now stored.
    Device::settings().set("GraphicsQuality", static_cast<int>(QualityLevel::High));
    PlayerDataMgr::settings().graphicsQuality = QualityLevel::High;
    Scenes::load("Main");
    for (int frame = 0; frame < 25; ++frame) engine.frame(0.2);
    EXPECT_EQ(Device::settings().getInt("GraphicsQuality"), static_cast<int>(QualityLevel::High)) << "a stored quality";
}

TEST_F(MenuTest, APhoneThatKeepsUpIsLeftAsItIs) {
    Device::setOffline(true);
    enterMenu();
    // The same five seconds as in the slow run. The absent key shows that nothing was written at
    // all, not merely that the quality stayed the same.
    stepSeconds(5);
    EXPECT_FALSE(Device::settings().has("GraphicsQuality"));
}

/// The figure of the main screen holds each primary weapon with both hands: whatever its shape, the left palm
/// lies against the weapon, on no more than a hand's thickness of air.
TEST_F(MenuTest, TheFiguresLeftHandMeetsEveryPrimaryWeapon) {
    Device::setOffline(true);
    enterMenu();
    SceneObject* figure = World::find("SEALModel");
    ASSERT_TRUE(figure);
    SceneObject* palm = figure->findDescendant("LeftGrip");
    SceneObject* root = nullptr;
    // Keeps the first node that carries the tag and ignores later ones, since root is already set
    // by then.
    figure->visit([&root](SceneObject& node) {
        if (!root && node.get<WeaponsRootTag>()) root = &node;
    });
    ASSERT_TRUE(palm && root);
    int held = 0;
    for (const WeaponPo* weapon : WeaponMgr::getInstance().weaponList) {
        if (weapon->type != WeaponEquipType::Primary) continue;
        // The models lie under the root in the order of the weapon ids, which start at 1: weapon
        // 11 is child 10. All others are switched off, so the figure holds one weapon at a time.
        for (int index = 0; index < root->childCount(); ++index)
            root->childAt(index)->setActive(index == weapon->id - 1);
        // The figure gets two frames to take hold of the new weapon before the distance is
        // measured.
        step(2);
        EXPECT_LT(test::distanceToModel(palm->position(), *root->childAt(weapon->id - 1)), 0.035f)
            << weapon->name << ": the left hand misses the weapon";
        ++held;
    }
    // Guards against an empty or shortened weapon list, with which the loop would pass having
    // measured little or nothing: at least eleven primaries must have been held.
    EXPECT_GT(held, 10);
}

}  // namespace
}  // namespace qv
