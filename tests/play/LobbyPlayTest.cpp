/*
 * Drives the online lobby as players do, by clicks and typed text, against an account server and a
 * room server owned by the fixture. A scenario logs a new guest in, clears the day's rewards,
 * opens the lobby and reads back rows, labels and room state. Where an answer has to come from a
 * server, the game is stepped until it shows, up to a limit.
 */
#include <gtest/gtest.h>

#include "tests/net/LocalRoomServer.h"
#include "tests/support/AccountServer.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr const char* kRows = "MatchListScrollView/Viewport/Content/*";

/// Two desktop players, each a guest of the account server on a device of its own, and the room server between them.
class LobbyPlayTest : public testing::Test {
protected:
    // Games started with these options share one pair of servers, so a room made by one can appear
    // in another's list. The order matters: index 3 is the value of --store, which one test
    // replaces.
    std::vector<std::string> options() const {
        return {"--platform", "PC",           "--store",       "Steam",
                "--accounts", accounts.url(), "--certificate", accounts.certificate().string(),
                "--rooms",    rooms.address()};
    }

    /// Names the guest at the first start and takes the rewards of the day, then opens the online lobby.
    static void enterLobby(Play& game, const std::string& name) {
        logIn(game, name);
        game.click("LeftMenu/BtnMultiplayer");
        ASSERT_TRUE(game.shows("MultiplayerView"));
        ASSERT_TRUE(game.stepUntil([&] { return !game.shows("LoadingBox"); }, 30, true)) << "the lobby was not reached";
    }

    // Stores the device id before the game is first stepped. The id is built from the name, so
    // Kestrel and Plover come as device-Kestrel and device-Plover, two guests on the one account
    // server.
    static void logIn(Play& game, const std::string& name) {
        game.send({{"do", "store"}, {"key", "deviceId"}, {"value", "device-" + name}});
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupInputView(Clone)"); }, 30, true)) << "no name prompt";
        game.click("InputBox");
        game.send({{"do", "type"}, {"text", name}});
        game.click("PopupInputView(Clone)/BG/BtnOK");
        // The day's rewards come one after the other; the menu is free once none has come for a while.
        int quietChecks = 0;
        ASSERT_TRUE(game.stepUntil(
            [&] {
                if (game.shows("PopupRewardView(Clone)/BG/BtnOK")) game.click("PopupRewardView(Clone)/BG/BtnOK");
                const bool busy = game.state()["player"].is_null() || game.shows("PopupRewardView(Clone)") ||
                                  game.shows("LoadingBox");
                // A reward box, a loading box or a missing player sets the count back to 0, so 21
                // free checks in a row are needed: a reward that comes after 15 starts the count
                // afresh.
                quietChecks = busy ? 0 : quietChecks + 1;
                return quietChecks > 20;
            },
            30, true));
    }

    // Takes what follows the last slash of each active row's path, so one ending in
    // Content/Battle1 gives Battle1. The rows stay in the order found, which callers rely on when
    // they check the first and the last.
    static std::vector<std::string> rowNames(Play& game) {
        std::vector<std::string> names;
        for (const Json& row : game.find(kRows)) {
            if (row["active"])
                names.push_back(row["path"].get<std::string>().substr(row["path"].get<std::string>().rfind('/') + 1));
        }
        return names;
    }

    // The null test comes first, so name and count are read only when there is a room. The count
    // must match exactly: Den with one player does not satisfy a wait for 2.
    static bool inRoom(Play& game, const std::string& name, int players) {
        const Json room = game.state()["room"];
        return !room.is_null() && room["name"] == name && room["players"] == players;
    }

    // Built anew for each test, so no room or account carries over. The games are locals of the
    // test body and are gone before the servers are destroyed.
    AccountServer accounts;
    test::LocalRoomServer rooms;
};

TEST_F(LobbyPlayTest, AQuickMatchMakesABotRoomThatASecondPlayerSeesAndJoins) {
    Play first{options()};
    enterLobby(first, "Kestrel");
    EXPECT_FALSE(first.text("TabRegion/BtnRegion/Text").empty()) << "the region in use";

    first.click("TabBox/BtnJoinMatch");
    std::vector<std::string> names = rowNames(first);
    ASSERT_EQ(names.size(), 40u) << "no room yet: the forty of the device's own";
    EXPECT_EQ(names.front(), "Battle1");
    EXPECT_EQ(names.back(), "Battle40");
    EXPECT_EQ(first.text("Content/Battle1/TxtPlayers"), "7/8");
    EXPECT_EQ(first.text("Content/Battle40/TxtPlayers"), "16/16");

    first.click("TabBox/BtnQuickPlay");
    first.click("ModeListBox/Viewport/Content/BtnTeamDeathMatch");
    ASSERT_TRUE(first.stepUntil([&] { return !first.state()["room"].is_null(); }, 20, true)) << "no room made";
    const Json made = first.state()["room"];
    EXPECT_TRUE(made["isMaster"]);
    EXPECT_EQ(first.state()["battle"]["isBotRoom"], true) << "none was open, so it is a bot room";
    const std::string room = made["name"];

    Play second{options()};
    enterLobby(second, "Plover");
    second.click("TabBox/BtnJoinMatch");
    names = rowNames(second);
    // The forty made-up rows stay, and the first player's room adds one.
    ASSERT_EQ(names.size(), 41u);
    EXPECT_EQ(names.front(), room) << "the service's rooms come before the made-up ones";
    // A click rebuilds the list, and so marks the room, only once the last rebuild is 0.2 s old.
    second.step(0.3);
    second.click("Content/" + room);
    EXPECT_TRUE(second.shows("Content/" + room + "/ImgSelect"));
    second.click("JoinMatchPanel/BtnJoinSelMatch");
    EXPECT_TRUE(second.stepUntil([&] { return inRoom(second, room, 2); }, 20, true));
    EXPECT_FALSE(second.state()["room"]["isMaster"]);
}

TEST_F(LobbyPlayTest, APrivateRoomRefusesAWrongPasswordAndOpensToTheRightOne) {
    Play host{options()};
    enterLobby(host, "Kestrel");
    host.click("TabBox/BtnCreateMatch");
    host.click("CreateMatchPanel/InputMatchName");
    host.send({{"do", "type"}, {"text", "Den"}});
    host.click("CreateMatchPanel/InputPassward");
    host.send({{"do", "type"}, {"text", "4711"}});
    host.click("CreateMatchPanel/BtnStartMatch");
    ASSERT_TRUE(host.stepUntil([&] { return inRoom(host, "Den", 1); }, 20, true));

    Play guest{options()};
    enterLobby(guest, "Plover");
    guest.click("TabBox/BtnJoinMatch");
    EXPECT_TRUE(guest.shows("Content/Den/ImgPassword"));
    guest.click("Content/Den");
    guest.click("JoinMatchPanel/BtnJoinSelMatch");
    ASSERT_TRUE(guest.shows("PopupInputView(Clone)"));
    EXPECT_EQ(guest.text("PopupInputView(Clone)/BG/MsgTips"), "");
    guest.click("InputBox");
    guest.send({{"do", "type"}, {"text", "1234"}});
    guest.click("PopupInputView(Clone)/BG/BtnOK");
    // The tip was empty before the password was sent, so text in it marks the answer.
    ASSERT_TRUE(guest.stepUntil([&] { return !guest.text("PopupInputView(Clone)/BG/MsgTips").empty(); }, 10, true));
    EXPECT_EQ(guest.text("PopupInputView(Clone)/BG/MsgTips"), "The password does not match.");
    // One more second shows that no join arrives after the refusal.
    guest.step(1);
    EXPECT_TRUE(guest.state()["room"].is_null());

    guest.click("InputBox");
    guest.send({{"do", "type"}, {"text", "4711"}});
    guest.click("PopupInputView(Clone)/BG/BtnOK");
    EXPECT_TRUE(guest.stepUntil([&] { return inRoom(guest, "Den", 2); }, 20, true));
}

TEST_F(LobbyPlayTest, LevelsLockTheModesAndTheRegionChosenIsStoredOnceItsLobbyIsJoined) {
    std::vector<std::string> android = options();
    // Only the store changes; the platform stays PC. This game uses logIn alone, because
    // enterLobby expects the multiplayer view to open, and here it must not.
    android[3] = "Android";
    Play phone{android};
    logIn(phone, "Wren");
    ASSERT_EQ(phone.state()["player"]["lv"], 1);
    phone.click("LeftMenu/BtnMultiplayer");
    // The message says that multiplayer opens only from level 2, and this guest is at level 1.
    EXPECT_EQ(phone.text("PopupMsgBoxView(Clone)/BG/Msg"), "2级以上才可以进入多人游戏");
    EXPECT_FALSE(phone.shows("MultiplayerView"));

    Play game{options()};
    enterLobby(game, "Kestrel");
    const std::string modes = "ModeListBox/Viewport/Content/";
    EXPECT_EQ(game.text(modes + "BtnArmsRace/Lock/Text"), "Unlocks at level 6");
    EXPECT_EQ(game.text(modes + "BtnTeamMatch/Lock/Text"), "Unlocks at level 8");
    EXPECT_EQ(game.text(modes + "BtnPistolMatch/Lock/Text"), "Unlocks at level 10");
    EXPECT_EQ(game.text(modes + "BtnKnives/Lock/Text"), "Unlocks at level 12");
    game.click(modes + "BtnArmsRace");
    game.step(1);
    EXPECT_TRUE(game.state()["room"].is_null()) << "a locked mode only sounds";
    EXPECT_FALSE(game.shows("LoadingBox"));
    EXPECT_TRUE(game.shows("QuickPlayPanel"));

    const Json before = game.send({{"do", "store"}, {"key", "SelectRegion"}})["value"];
    ASSERT_FALSE(before.is_null()) << "the region in use is stored when the lobby is joined";
    const int japan = 3, europe = 0;
    // Picks a region other than the stored one, so that the change can be seen: 3 gives 0, and
    // anything else, such as 0 or 5, gives 3.
    const int chosen = before == japan ? europe : japan;
    game.click("TabRegion/BtnRegion");
    ASSERT_EQ(game.find("RegionScrollView/Viewport/Content/*").size(), 13u);
    game.click("RegionScrollView/Viewport/Content/" + std::to_string(chosen));
    EXPECT_FALSE(game.shows("RegionScrollView"));
    EXPECT_TRUE(game.shows("LoadingBox"));
    // The box was seen just above, so this wait cannot pass before the change of region has begun.
    ASSERT_TRUE(game.stepUntil([&] { return !game.shows("LoadingBox"); }, 30, true)) << "no lobby in the new region";
    EXPECT_EQ(game.send({{"do", "store"}, {"key", "SelectRegion"}})["value"], chosen);
    EXPECT_EQ(game.text("TabRegion/BtnRegion/Text"), chosen == japan ? "Japan" : "Europe");
}

}  // namespace
}  // namespace qv
