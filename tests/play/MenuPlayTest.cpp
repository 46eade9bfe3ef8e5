/*
 * Runs the game as a child process and plays its menus as a user would, through clicks, keys and
 * typed text sent as JSON commands. Each test starts a Play with command-line options, steps the
 * game's time until a condition holds or a limit runs out, then checks the JSON state, the texts
 * on screen and which views show. The helpers up to playABattle carry the parts that several tests
 * share: the name prompt, reward popups, question boxes and the way into a battle. Tests about
 * restarts start two games on one data folder, with the first in a scope of its own so that it has
 * ended before the second starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "tests/support/AccountServer.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

// The phase number that the state reports once a battle plays. The scene's name alone would not
// tell whether the loading is over.
constexpr int kPlaying = 1;

// Both halves are needed: the main scene can already be up while nobody is logged in, as under the
// privacy notice, where the player is still null.
bool inMenu(Play& game) {
    // One snapshot serves both checks, so the scene and the player belong to the same moment.
    const Json state = game.state();
    return state["scene"] == "Main" && !state["player"].is_null();
}

// Asks the game anew on each call, so a value kept from it goes stale with the next step. Before a
// login the result is null, and a key looked up in that gives null as well, so a wait on the name
// or the money simply goes on.
Json player(Play& game) {
    return game.state()["player"];
}

/// A phone of the international store, on a device of its own, against the account server.
std::vector<std::string> phoneOptions(const AccountServer& server, const ScratchFolder& device) {
    // Two games given the same device folder count as one phone that was restarted. The tests
    // declare the server and the folder before the game, so that both outlive it.
    return {"--platform",    "Mobile",
            "--store",       "GooglePlay",
            "--accounts",    server.url(),
            "--certificate", server.certificate().string(),
            "--data-dir",    device.path().string()};
}

void typeInto(Play& game, const std::string& field, const std::string& text) {
    // The type command names no field: the text goes to whatever has the focus, so the click must
    // come first.
    game.click(field);
    game.send({{"do", "type"}, {"text", text}});
}

/// Empties a field that the game has filled, as a player does.
void clearField(Play& game, const std::string& field) {
    game.click(field);
    // The length of the text is not looked up; 24 taps are more than the seven letters of the
    // passwords used here. A longer text would keep its beginning.
    for (int letter = 0; letter < 24; ++letter) game.tap("Backspace");
}

/// Answers the name prompt of a new player and waits for the menu.
void choosePlayerName(Play& game, const std::string& name) {
    // ASSERT_TRUE returns from this helper alone, which must therefore be void; the calling test
    // records the failure and runs on.
    ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupInputView(Clone)"); }, 20, true)) << "no name prompt";
    typeInto(game, "InputBox", name);
    game.click("PopupInputView(Clone)/BG/BtnOK");
    // The name is compared too, so a menu that still shows some other player does not end the
    // wait.
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game) && player(game)["name"] == name; }, 20, true));
}

/// Closes the reward popups that a login brings.
void closeRewards(Play& game) {
    // Waits for a popup rather than looking once, since a reward may come a moment after the menu.
    // No popup at all is fine, several are closed in turn, and the loop ends after two seconds
    // without one, so a call costs at least that long.
    while (game.stepUntil([&] { return game.shows("PopupRewardView(Clone)"); }, 2, true)) {
        game.click("PopupRewardView(Clone)/BG/BtnOK");
    }
}

/// Confirms the open question box.
void confirm(Play& game) {
    // Does not wait for the box: the click before it must already have opened it.
    game.click("PopupMsgBoxView(Clone)/BG/Style02/BtnOK");
}

/// Starts a battle on the industrial plant from the menu and waits until it plays.
void playABattle(Play& game) {
    // Needs the menu in front, with no popup over it. The map's card has to be picked between
    // opening the list and pressing start.
    game.click("LeftMenu/BtnSingleplayer");
    game.click("SceneItemListBox/Viewport/Content/1");
    game.click("SingleplayerView/BtnStart");
    // The long limit leaves room for the level to load.
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
}

TEST(MenuPlayTest, TheLobbyStartsABattleOnTheChosenMapThroughTheLoadingScreen) {
    for (const char* figure : {"Prefab/Model/Figure/Swat", "Prefab/Model/Figure/Butterfly"}) {
        // GTEST_SKIP returns from the test body, so no game is started when either soldier is
        // missing.
        if (!content::find(figure, ".yaml")) GTEST_SKIP() << figure << " is not made yet";
    }
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
    game.click("LeftMenu/BtnSingleplayer");
    // A card is named by its map's id; 1 is the industrial plant.
    game.click("SceneItemListBox/Viewport/Content/1");
    EXPECT_TRUE(game.shows("Content/1/ImgSelect"));
    // The neighbouring card is checked as well, since a list that marked both would pass the check
    // above.
    EXPECT_FALSE(game.shows("Content/0/ImgSelect"));
    game.click("SingleplayerView/BtnStart");
    // Looked for right after the click, with no step between, because the loading view is gone
    // again once the battle plays.
    EXPECT_TRUE(game.shows("LoadingSceneView"));
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
    EXPECT_EQ(game.state()["scene"], "IndustrialPlant");
    EXPECT_EQ(game.state()["hero"]["weapon"], "M4");
}

/// Escape asks to leave over the open option panel; saying no leaves the panel as it was, its buttons under the
/// cursor and the view still, and only its own Resume gives the player back.
TEST(MenuPlayTest, CancellingEscapeOverTheOptionPanelKeepsThePanelsCursor) {
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
    playABattle(game);
    game.send({{"do", "hold"}, {"path", "*"}});
    // The look holds the pitch first and the yaw second; a sideways mouse movement shows in the
    // second.
    const auto yaw = [&] { return game.state()["hero"]["look"][1].get<double>(); };
    // The step lets the game take in the movement before the yaw is read again.
    const auto turn = [&] {
        game.send({{"do", "mouse"}, {"dx", 200}});
        game.step(0.1);
    };

    game.tap("P");
    ASSERT_TRUE(game.shows("BattleView/OptionView"));
    game.tap("Escape");
    game.click("PopupMsgBoxView(Clone)/BG/Style02/BtnCancle");
    // Gives the box time to close and the input to settle before the mouse is tried.
    game.step(0.2);
    EXPECT_TRUE(game.shows("BattleView/OptionView"));
    const double before = yaw();
    turn();
    // Exact equality is meant: even a small turn would show that the mouse reaches the view
    // through the panel.
    EXPECT_EQ(yaw(), before) << "the view stands still under the panel";
    game.click("OptionView/Window/BtnResume");
    EXPECT_FALSE(game.shows("BattleView/OptionView"));
    turn();
    // The earlier yaw still serves for comparison, because the turn under the panel changed
    // nothing.
    EXPECT_NE(yaw(), before) << "the mouse looks round again";

    // Without the panel, saying no gives the mouse straight back.
    game.tap("Escape");
    game.click("PopupMsgBoxView(Clone)/BG/Style02/BtnCancle");
    game.step(0.2);
    // The view has turned since the first reading, so this part needs a starting value of its own.
    const double again = yaw();
    turn();
    EXPECT_NE(yaw(), again);
}

/// A difficulty beyond Hard would index past the bots' tables in battle: the driver refuses it and stays in the menu.
TEST(MenuPlayTest, ABattleAtADifficultyTheGameHasNotIsRefused) {
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
    // One value below the range and one just above it; the next test starts a battle at 2, which
    // is accepted.
    for (const int difficulty : {-1, 3}) {
        const Json refused =
            game.attempt({{"do", "battle"}, {"scene", "City"}, {"mode", 1}, {"difficulty", difficulty}});
        EXPECT_EQ(refused["ok"], false) << difficulty;
        // The message must name the difficulty, or a refusal for another reason, such as an
        // unknown scene, would pass too. The default keeps a reply without an error text from
        // throwing.
        EXPECT_NE(refused.value("error", "").find("difficulty"), std::string::npos) << refused.dump();
    }
    // Had a battle been started in spite of the refusal, the scene would have time to change
    // before it is checked.
    game.step(0.5);
    EXPECT_EQ(game.state()["scene"], "Main");
}

/// The option panel opened over the killer panel is drawn, and takes the pointer, above it until it closes.
TEST(MenuPlayTest, TheOptionPanelCoversTheKillerPanelWhileItIsOpen) {
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
    // The player stands idle among eleven bots, so that one of them kills him and brings up the
    // killer panel.
    game.send({{"do", "battle"}, {"scene", "City"}, {"mode", 1}, {"bots", 11}, {"difficulty", 2}});
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["hero"].is_object(); }, 30));
    ASSERT_TRUE(game.stepUntil([&] { return game.shows("KillerInfoView/BtnChangeBag"); }, 60)) << "never killed";

    game.tap("P");
    const Json covered = game.attempt({{"do", "click"}, {"path", "KillerInfoView/BtnChangeBag"}});
    EXPECT_EQ(covered["ok"], false);
    // The refusal has to name the option panel as what lies on top; a button that was merely
    // missing would also give a failed click.
    EXPECT_NE(covered.value("error", "").find("OptionView"), std::string::npos) << covered.dump();
    EXPECT_FALSE(game.shows("ChangeBagView"));
    game.click("OptionView/Window/BtnResume");
    EXPECT_FALSE(game.shows("BattleView/OptionView"));
    // The killer panel goes away when the player respawns, which may happen while the option panel
    // is open, so the last check is made only if it is still there.
    if (game.shows("KillerInfoView/BtnChangeBag")) {
        game.click("KillerInfoView/BtnChangeBag");
        EXPECT_TRUE(game.shows("ChangeBagView")) << "the killer panel takes the pointer again";
    }
}

TEST(MenuPlayTest, ADesktopsFirstStartNamesTheGuestAndARestartThatDayGivesNoMore) {
    AccountServer server;
    ScratchFolder device;
    const std::vector<std::string> options{"--platform",    "PC",
                                           "--store",       "Steam",
                                           "--accounts",    server.url(),
                                           "--certificate", server.certificate().string(),
                                           "--data-dir",    device.path().string()};
    {
        Play game{options};
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupInputView(Clone)"); }, 20, true)) << "no name prompt";
        game.click("InputBox");
        game.send({{"do", "type"}, {"text", "Kestrel"}});
        game.click("PopupInputView(Clone)/BG/BtnOK");
        // The reward is awaited by name here, where closeRewards would also be content with none.
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupRewardView(Clone)"); }, 20, true));
        game.click("PopupRewardView(Clone)/BG/BtnOK");
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["player"]["banknote"] == 2000; }, 20, true));
        EXPECT_EQ(game.state()["player"]["lv"], 1);
        EXPECT_EQ(game.text("TopMenu/TxtPlayerName"), "Kestrel");
        EXPECT_EQ(game.text("TopMenu/BtnBanknote/TxtBanknote"), "2000");
        EXPECT_FALSE(game.shows("LeftMenu/BtnShop")) << "the desktop sells nothing";
    }
    Play again{options};
    ASSERT_TRUE(again.stepUntil([&] { return inMenu(again); }, 20, true));
    // Two seconds in which a second reward could appear; without them its absence would prove
    // nothing.
    again.step(2);
    EXPECT_EQ(again.state()["player"]["banknote"], 2000);
    EXPECT_EQ(again.text("TopMenu/TxtPlayerName"), "Kestrel");
    EXPECT_FALSE(again.shows("PopupRewardView(Clone)")) << "one reward a day";
}

TEST(MenuPlayTest, ADesktopWhoseAccountServerIsDownPlaysOfflineAndItsBattlesGoOn) {
    AccountServer server;
    // The server is started first so that it has an address and a certificate to hand out, then
    // stopped so that nobody answers there.
    server.stop();
    Play game{{"--platform", "PC", "--store", "Steam", "--accounts", server.url(), "--certificate",
               server.certificate().string()}};
    // The game is not told to be offline and has to find out for itself: ten seconds for the login
    // to give up, and two to spare.
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }, 12, true)) << "offline within the login's ten seconds";
    EXPECT_EQ(game.text("TopMenu/TxtViewTitle"), "Offline");
    EXPECT_FALSE(game.shows("LeftMenu/BtnMultiplayer"));
    playABattle(game);
    EXPECT_EQ(game.state()["hero"]["weapon"], "M4");
}

TEST(MenuPlayTest, OnAPhoneAnAccountIsRegisteredSignedOutRefusedAWrongPasswordAndSignedInAgain) {
    AccountServer server;
    ScratchFolder device;
    Play game{phoneOptions(server, device)};
    ASSERT_TRUE(game.stepUntil([&] { return game.shows("LoginView/LoginSelect"); }, 20, true));
    game.click("LoginSelect/BtnAccountLogin");
    game.click("LoginAccount/BtnRegisterAccount");
    typeInto(game, "RegisterAccount/IptRegUserId", "pilot01");
    typeInto(game, "RegisterAccount/IptRegPassword", "secret1");
    typeInto(game, "RegisterAccount/IptRegRePassword", "secret1");
    game.click("RegisterAccount/BtnRegister");
    choosePlayerName(game, "Harrier");
    closeRewards(game);
    EXPECT_EQ(player(game)["banknote"], 2000);

    game.click("LeftMenu/BtnSetting");
    game.click("TabSetting/BtnLogout");
    ASSERT_TRUE(game.shows("LoginView"));
    EXPECT_EQ(game.text("TopMenu/TxtPlayerName"), "Guest");
    // After the logout the login view still stands on its registration page, so the way to the
    // sign-in fields leads back from there.
    game.click("RegisterAccount/BtnBackLogin");
    EXPECT_EQ(game.text("LoginAccount/IptUserId"), "pilot01");
    // The password field may be filled like the user ID, and typing would add to what it holds.
    clearField(game, "LoginAccount/IptPassword");
    typeInto(game, "LoginAccount/IptPassword", "wrong12");
    game.click("LoginAccount/BtnLogin");
    // The tip is empty until the server's answer comes, so any text ends the wait and the next
    // line judges which one it is.
    ASSERT_TRUE(game.stepUntil([&] { return !game.text("LoginView/BG/MsgTips").empty(); }, 15, true));
    EXPECT_EQ(game.text("LoginView/BG/MsgTips"), "Wrong user ID or password.");
    EXPECT_EQ(game.text("TopMenu/TxtPlayerName"), "Guest");

    clearField(game, "LoginAccount/IptPassword");
    typeInto(game, "LoginAccount/IptPassword", "secret1");
    game.click("LoginAccount/BtnLogin");
    ASSERT_TRUE(game.stepUntil([&] { return player(game)["name"] == "Harrier"; }, 15, true));
    EXPECT_FALSE(game.shows("LoginView"));
    // Still 2000: signing in again on the same day brings no second reward.
    EXPECT_EQ(player(game)["banknote"], 2000);
}

// The money can be followed through the test: 30 gold turns 2000 banknotes into 5000, the weapon
// takes 2500 of them, and the camouflage 1500, which leaves 1000.
TEST(MenuPlayTest, AdvertisementGoldBuysBanknotesThatBuyAWeaponAndACamouflageWhichStayInTheThirdBag) {
    AccountServer server;
    ScratchFolder device;
    {
        Play game{phoneOptions(server, device)};
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("LoginView/LoginSelect"); }, 20, true));
        game.click("LoginSelect/BtnQuickLogin");
        choosePlayerName(game, "Osprey");
        closeRewards(game);

        game.click("BtnWatchAD");
        ASSERT_TRUE(game.shows("Card/BtnSkip")) << "the advertisement shows";
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupRewardView(Clone)"); }, 20, true));
        closeRewards(game);
        EXPECT_EQ(player(game)["gold"], 30) << "a watched advertisement pays";
        game.step(31);
        game.click("BtnWatchAD");
        game.click("Card/BtnSkip");
        // Leaves time for a reward to show up, so that its absence means something.
        game.step(2);
        EXPECT_FALSE(game.shows("PopupRewardView(Clone)"));
        EXPECT_EQ(player(game)["gold"], 30) << "a skipped one does not";

        game.click("LeftMenu/BtnShop");
        game.click("TabBox/BtnBanknote");
        game.click("ShopItemListBox/Viewport/Content/1/BtnBuy");
        confirm(game);
        ASSERT_TRUE(game.stepUntil([&] { return player(game)["banknote"] == 5000; }, 10, true));
        EXPECT_EQ(player(game)["gold"], 0);
        game.click("TopMenu/BtnBack");

        game.click("LeftMenu/BtnWeapon");
        game.click("TabBag/BtnBag3");
        // Pages on from whichever weapon is shown first, so the order of the list does not matter.
        // The limit of 20 stops a search for a weapon that is not there, and the assertion after
        // the loop reports it.
        for (int page = 0; page < 20 && game.text("WeaponView/TxtWeaponName") != "Stinger"; ++page) {
            game.click("WeaponView/BtnNext");
        }
        ASSERT_EQ(game.text("WeaponView/TxtWeaponName"), "Stinger");
        game.click("WeaponView/BtnBuy");
        confirm(game);
        ASSERT_TRUE(game.stepUntil([&] { return player(game)["banknote"] == 2500; }, 10, true));
        EXPECT_EQ(game.text("WeaponView/BtnEquiped/Text"), "Equipped") << "a bought weapon goes into the bag";
        game.click("WeaponView/BtnCustomize");
        game.click("TabCustomize/CustomizeScrollView/Viewport/Content/2");
        game.click("TabCustomize/BtnUnlock");
        confirm(game);
        ASSERT_TRUE(game.stepUntil([&] { return player(game)["banknote"] == 1000; }, 10, true));
        EXPECT_FALSE(game.shows("Content/2/ImgLock"));
        game.click("TabCustomize/BtnBack");
        game.click("TopMenu/BtnBack");
        playABattle(game);
        // The armoury shows the weapon's title, Stinger; the battle's state gives its internal
        // name.
        EXPECT_EQ(game.state()["hero"]["weapon"], "CompactSmg");
    }
    Play again{phoneOptions(server, device)};
    // The menu is awaited without a click on the login page: on the second start the phone signs
    // in by itself.
    ASSERT_TRUE(again.stepUntil([&] { return inMenu(again); }, 20, true));
    closeRewards(again);
    again.click("LeftMenu/BtnWeapon");
    EXPECT_TRUE(again.shows("TabBag/BtnBag3/OutLine")) << "the third bag is still the one in use";
    EXPECT_EQ(again.text("WeaponView/TxtWeaponName"), "Stinger");
    again.click("WeaponView/BtnCustomize");
    EXPECT_TRUE(again.shows("Content/2/ImgSelect")) << "the camouflage is still on it";
    again.click("TabCustomize/BtnBack");
    again.click("TopMenu/BtnBack");
    playABattle(again);
    EXPECT_EQ(again.state()["hero"]["weapon"], "CompactSmg");
}

TEST(MenuPlayTest, SettingsChosenInTheMenuAreShownAgainAfterARestart) {
    ScratchFolder device;
    const std::vector<std::string> options{"--platform",          "PC", "--store", "Steam", "--offline", "--data-dir",
                                           device.path().string()};
    // Each row gives a list, the index to choose in it and the label expected after the restart.
    // In the anti-aliasing list, for example, index 2 must read 4x. The labels are Russian because
    // that is the language chosen last.
    const struct {
        const char* list;
        int choice;
        const char* shown;
    } choices[] = {{"CbGraphicsQuality", 3, "Высокое"}, {"CbFps30Mode", 0, "Выкл."}, {"CbVSync", 1, "Вкл."},
                   {"CbAntiAliasing", 2, "4x"},         {"CbMotionBlur", 1, "Вкл."}, {"CbResolution", 5, "1366 x 768"}};
    {
        Play game{options};
        ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
        game.click("LeftMenu/BtnSetting");
        for (const auto& each : choices) {
            game.send({{"do", "choose"}, {"path", std::string("TabSetting/") + each.list}, {"index", each.choice}});
        }
        // The language changes at once, so the view's title is already Russian before any restart.
        game.send({{"do", "choose"}, {"path", "TabSetting/CbLanguage"}, {"index", 5}});
        EXPECT_EQ(game.text("TopMenu/TxtViewTitle"), "Настройки");
    }
    Play again{options};
    ASSERT_TRUE(again.stepUntil([&] { return inMenu(again); }));
    EXPECT_EQ(again.text("LeftMenu/BtnSingleplayer/Text"), "Одиночная игра");
    again.click("LeftMenu/BtnSetting");
    for (const auto& each : choices) {
        // The star stands for the list's child that holds the label, whatever its name.
        EXPECT_EQ(again.text(std::string("TabSetting/") + each.list + "/*"), each.shown) << each.list;
    }
}

TEST(MenuPlayTest, ThePrivacyNoticeCoversTheFirstMenuUntilItIsAcceptedOnceAndItsExitQuits) {
    ScratchFolder device;
    const std::vector<std::string> options{"--offline", "--platform", "Mobile", "--data-dir", device.path().string()};
    {
        Play game{options, /*showsPrivacyNotice=*/true};
        ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
        EXPECT_TRUE(game.shows("PopupPrivacyView"));
        // Sent as an attempt because a refusal is what is expected here; the same click goes
        // through once the notice is gone.
        EXPECT_EQ(game.attempt({{"do", "click"}, {"path", "LeftMenu/BtnSingleplayer"}})["ok"], false)
            << "the menu took a click under the notice";
        game.click("PopupPrivacyView/BtnOK");
        game.step(0.1);
        EXPECT_FALSE(game.shows("PopupPrivacyView"));
        game.click("LeftMenu/BtnSingleplayer");
    }
    {
        Play again{options, /*showsPrivacyNotice=*/true};
        ASSERT_TRUE(again.stepUntil([&] { return inMenu(again); }));
        EXPECT_FALSE(again.shows("PopupPrivacyView")) << "asked again after it was accepted";
    }
    // Does not use the folder in which the acceptance was kept, so the notice comes up again.
    Play declined{{"--offline", "--platform", "Mobile"}, /*showsPrivacyNotice=*/true};
    ASSERT_TRUE(declined.stepUntil([&] { return inMenu(declined); }));
    declined.click("PopupPrivacyView/BtnExit");
    // Leaving ends the process, so the next step finds no game to answer it and throws. The exit
    // code of 0 then tells an orderly end from a crash.
    EXPECT_THROW(declined.step(0.1), Error) << "the game went on";
    EXPECT_EQ(declined.process().finish(), 0);
}

TEST(MenuPlayTest, NothingGoesToTheAccountServerBeforeThePrivacyNoticeIsAcceptedAndLaterStartsLogInAtOnce) {
    AccountServer server;
    ScratchFolder device;
    // The log lies apart from the device's data, in a folder of its own.
    const ScratchFolder logs;
    const std::filesystem::path log = logs.path() / "game.log";
    const std::vector<std::string> options{"--platform",    "PC",
                                           "--store",       "Steam",
                                           "--accounts",    server.url(),
                                           "--certificate", server.certificate().string(),
                                           "--data-dir",    device.path().string()};
    {
        Play game{options, /*showsPrivacyNotice=*/true, log};
        // inMenu would not do here, since there is no player until the notice is accepted and the
        // login made.
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupPrivacyView"); }));
        // A guest login would have had its answer, the new guest's name prompt, long before.
        game.stepUntil([&] { return game.shows("PopupInputView(Clone)"); }, 3, true);
        EXPECT_FALSE(anyFileHolds(log, server.url())) << "a request went out under the notice";
        EXPECT_FALSE(game.shows("PopupInputView(Clone)"));
        EXPECT_TRUE(game.state()["player"].is_null());

        game.click("PopupPrivacyView/BtnOK");
        choosePlayerName(game, "Kestrel");
        // Shows that requests do appear in the log with their address. Without it, the earlier
        // search that found nothing could pass merely because nothing is logged.
        EXPECT_TRUE(anyFileHolds(log, server.url() + "LoginServlet"));
    }
    Play again{options, /*showsPrivacyNotice=*/true};
    // No click is sent before this wait, so the login has to start by itself, and the name shows
    // that it is the same guest.
    EXPECT_TRUE(again.stepUntil([&] { return inMenu(again) && player(again)["name"] == "Kestrel"; }, 20, true))
        << "the later start waited for something";
    EXPECT_FALSE(again.shows("PopupPrivacyView"));
}

}  // namespace
}  // namespace qv
