#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "game/foundation/BuildSettings.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"
#include "tests/net/LossyRelay.h"
#include "tests/support/AccountServer.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kTeamDeathMatch = 1;
constexpr int kPlaying = 1;
constexpr int kIndustrialPlant = 1;
constexpr int kJoinSelectedRoom = 1;
constexpr int kCreateNewRoom = 2;

/// The room server program, with a data folder of its own.
class RoomServer {
public:
    RoomServer() { start(); }
    void start() {
        process_ = std::make_unique<Process>(
            "quorvane-rooms",
            std::vector<std::string>{"--data-dir", data_.path().string(), "--listen", "127.0.0.1:" + port_},
            data_.path() / "server.log");
        address_ = process_->awaitListening();
        port_ = address_.substr(address_.rfind(':') + 1);
    }
    void kill() {
        process_->finish(SIGKILL);
        process_.reset();
    }
    const std::string& address() const { return address_; }

private:
    ScratchFolder data_;
    std::string port_ = "0";
    std::unique_ptr<Process> process_;
    std::string address_;
};

std::vector<Play::Json> others(Play& game);
std::map<std::string, int> carried(const Play::Json& items);
double distance(const Play::Json& a, const Play::Json& b);
Play::Json statsOf(Play& game, int id);

/// Both servers and a few phones that play against each other through them.
class OnlinePlayTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* figure : {"Prefab/Model/Figure/Swat", "Prefab/Scenes/MP_Hangar_Menu"}) {
            (void)figure;
        }
        if (!content::find("Prefab/Model/Figure/Swat", ".yaml")) GTEST_SKIP() << "the soldiers are not made yet";
    }

    Play& join(int seed) {
        games_.push_back(std::make_unique<Play>(std::vector<std::string>{
            "--platform", "PC", "--store", "Steam", "--accounts", accounts_.url(), "--certificate",
            accounts_.certificate().string(), "--rooms", rooms_.address(), "--seed", std::to_string(seed)}));
        Play& game = *games_.back();
        game.send({{"do", "store"}, {"key", "deviceId"}, {"value", "device-" + std::to_string(seed)}});
        return game;
    }

    /// Runs every game at once, on the wall clock, as the servers run.
    void stepAll(double seconds) {
        const Json step = {{"do", "step"}, {"seconds", seconds}, {"paced", paced_}};
        for (auto& game : games_) game->process().writeLine(step.dump());
        if (hostile_) hostile_->poll();
        for (auto& game : games_) {
            const auto line = game->process().readLine();
            ASSERT_TRUE(line) << "a game ended";
        }
    }

    bool stepAllUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; !condition(); waited += 0.1) {
            if (waited >= seconds) return false;
            stepAll(0.1);
        }
        return true;
    }

    static bool inBattle(Play& game) {
        const Json state = game.state();
        return state["phase"] == kPlaying && !state["hero"].is_null() && state["scene"] != "Main";
    }

    static bool inMenu(Play& game) {
        const Json state = game.state();
        return state["scene"] == "Main" && !state["player"].is_null();
    }

    /// Answers the first start's name prompt and takes the reward, and waits for the menu.
    bool reachMenu(Play& game, const std::string& name) {
        if (!stepAllUntil([&] { return game.shows("PopupInputView(Clone)") || inMenu(game); }, 30)) return false;
        if (game.shows("PopupInputView(Clone)")) {
            game.click("InputBox");
            game.send({{"do", "type"}, {"text", name}});
            game.click("PopupInputView(Clone)/BG/BtnOK");
            if (!stepAllUntil([&] { return game.shows("PopupRewardView(Clone)"); }, 20)) return false;
            game.click("PopupRewardView(Clone)/BG/BtnOK");
        }
        if (!stepAllUntil([&] { return inMenu(game); }, 20)) return false;
        // The day's reward may come only once the menu is up.
        stepAll(1);
        if (game.shows("PopupRewardView(Clone)")) game.click("PopupRewardView(Clone)/BG/BtnOK");
        return true;
    }

    /// A quick match as a player starts one: the multiplayer button, and once the lobby is joined and its busy box
    /// gone, the mode's card.
    bool quickPlay(Play& game, const std::string& mode) {
        game.click("LeftMenu/BtnMultiplayer");
        Json answer;
        const bool clicked = stepAllUntil(
            [&] {
                answer = game.attempt({{"do", "click"}, {"path", "ModeListBox/*/*/" + mode}});
                return answer["ok"] == true;
            },
            20);
        EXPECT_TRUE(clicked) << answer.dump();
        return clicked;
    }

    /// Lays the hangar over the menu and starts a match once the service's lobby is joined.
    bool startOnline(Play& game, Json choices) {
        choices["do"] = "online";
        return stepAllUntil([&] { return game.send(choices)["started"] == true; }, 20);
    }

    /// The first game makes the room, and the others join it by name, each once the one before is in the battle.
    void playTogether(const std::vector<Play*>& games, const std::string& password = {}) {
        const Json room = {
            {"mode", kTeamDeathMatch}, {"room", "Arena"}, {"map", kIndustrialPlant}, {"password", password}};
        for (std::size_t i = 0; i < games.size(); ++i) {
            ASSERT_TRUE(reachMenu(*games[i], "Player" + std::to_string(i + 1)));
            Json choices = room;
            choices["join"] = i == 0 ? kCreateNewRoom : kJoinSelectedRoom;
            ASSERT_TRUE(startOnline(*games[i], choices));
            ASSERT_TRUE(stepAllUntil([&] { return inBattle(*games[i]) && others(*games[0]).size() == i; }, 40));
        }
    }

    /// Stands the victim on open ground, and the shooter three metres from him, aiming at his chest; then, once the
    /// shooter's game shows the victim there, the shooter fires until the victim's own game counts his death, or for
    /// as long as that may take. An avatar glides to a pose a few metres off rather than jumping, and the aim climbs
    /// with each shot: a shooter who fired at once would have his aim above the head by the time the avatar came.
    bool shoot(Play& shooter, Play& victim, int victimId) {
        const std::vector<double> spot{-31, 0, 4.5};
        victim.send({{"do", "place"}, {"position", spot}, {"lookAt", {-40, 1.5, 4.5}}});
        shooter.send(
            {{"do", "place"}, {"position", {spot[0] + 3, spot[1], spot[2]}}, {"lookAt", {spot[0], 1.3, spot[2]}}});
        const bool arrived = stepAllUntil(
            [&] {
                const Json seen = statsOf(shooter, victimId);
                return !seen.is_null() && distance(seen["Position"], spot) < 0.1;
            },
            10);
        EXPECT_TRUE(arrived) << "the shooter's game never shows the victim where he stands";
        if (!arrived) return false;
        shooter.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
        const bool fell = stepAllUntil([&] { return statsOf(victim, victimId)["Deaths"] == 1; }, 15);
        shooter.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
        return fell;
    }

    void forget(Play& game) {
        std::erase_if(games_, [&](const std::unique_ptr<Play>& held) { return held.get() == &game; });
    }

    AccountServer accounts_;
    /// When it is there, the games reach the room server through it.
    std::unique_ptr<test::LossyRelay> relay_;
    /// A member of the room that is no game: it says what a hostile client would.
    std::unique_ptr<net::Client> hostile_;
    /// The games keep to the wall clock while a server is there to keep to.
    bool paced_ = true;
    RoomServer rooms_;
    std::vector<std::unique_ptr<Play>> games_;
};

/// The other players of the match as the game has them.
std::vector<Json> others(Play& game) {
    std::vector<Json> found;
    const Json state = game.state();
    for (const Json& player : state["players"]) {
        if (player["local"] == false) found.push_back(player);
    }
    return found;
}

Json mine(Play& game) {
    const Json state = game.state();
    for (const Json& player : state["players"]) {
        if (player["local"] == true) return player;
    }
    return nullptr;
}

/// The items of a player's inventory, without the count of spare rounds, which a remote avatar never spends.
std::map<std::string, int> carried(const Json& items) {
    std::map<std::string, int> found;
    for (const auto& [name, count] : items.items()) {
        if (!name.ends_with("Ammo")) found[name] = count;
    }
    return found;
}

double distance(const Json& a, const Json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

TEST_F(OnlinePlayTest, AQuickMatchMakesABotRoomThatASecondPlayerJoinsAndTheBotsLeave) {
    Play& first = join(1);
    ASSERT_TRUE(reachMenu(first, "Kestrel")) << first.state().dump();
    ASSERT_TRUE(quickPlay(first, "BtnTeamDeathMatch"));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(first); }, 40)) << first.state().dump();
    Json state = first.state();
    EXPECT_EQ(state["room"]["isMaster"], true);
    EXPECT_EQ(state["battle"]["isBotRoom"], true);
    EXPECT_GT(first.find("Agents/*").size(), 0u) << state.dump();

    Play& second = join(2);
    ASSERT_TRUE(reachMenu(second, "Osprey"));
    ASSERT_TRUE(quickPlay(second, "BtnTeamDeathMatch"));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(second); }, 40)) << second.state().dump();
    EXPECT_EQ(second.state()["room"]["name"], state["room"]["name"]) << "the quick match joins the open room";
    EXPECT_EQ(second.state()["room"]["isMaster"], false);
    ASSERT_TRUE(stepAllUntil([&] { return others(first).size() == 1 && others(second).size() == 1; }, 40))
        << first.state()["players"].dump() << "\n"
        << second.state()["players"].dump();
    ASSERT_TRUE(stepAllUntil([&] { return first.find("Agents/*").empty(); }, 10)) << "the bots stay";
    EXPECT_FALSE(first.state()["battle"]["isBotRoom"]);
    EXPECT_TRUE(second.find("Agents/*").empty());

    // Each sees the other where he stands.
    stepAll(1);
    for (Play* game : {&first, &second}) {
        Play& other = game == &first ? second : first;
        EXPECT_LT(distance(others(*game)[0]["position"], other.state()["hero"]["position"]), 0.5)
            << game->state().dump();
    }
    // And carries what the other has: the same loadout, the same weapon in hand.
    for (Play* game : {&first, &second}) {
        Play& other = game == &first ? second : first;
        const Json own = mine(other)["stats"];
        const Json seen = others(*game)[0]["stats"];
        EXPECT_EQ(carried(seen["Items"]), carried(own["Items"]));
        EXPECT_EQ(seen["Weapon"], own["Weapon"]);
        EXPECT_EQ(seen["Team"], own["Team"]);
    }
}

Json statsOf(Play& game, int id) {
    const Json state = game.state();
    for (const Json& player : state["players"]) {
        if (player["id"] == id) return player["stats"];
    }
    return nullptr;
}

TEST_F(OnlinePlayTest, AKillAChatLineAndTheClockAgreeOnEveryClientAndALateJoinerHasThem) {
    Play& first = join(11);
    Play& second = join(12);
    ASSERT_TRUE(reachMenu(first, "Kestrel"));
    ASSERT_TRUE(reachMenu(second, "Osprey"));
    const Json room = {{"mode", kTeamDeathMatch}, {"room", "Arena"}, {"map", kIndustrialPlant}};
    Json create = room, enter = room;
    create["join"] = kCreateNewRoom;
    enter["join"] = kJoinSelectedRoom;
    ASSERT_TRUE(startOnline(first, create));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(first); }, 40));
    ASSERT_TRUE(startOnline(second, enter));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(second) && others(first).size() == 1; }, 40));
    EXPECT_EQ(first.state()["scene"], "IndustrialPlant");
    EXPECT_EQ(second.state()["scene"], "IndustrialPlant");
    const int shooter = first.state()["room"]["id"], victim = second.state()["room"]["id"];

    // The first fires at the second once the newcomer's protection is over.
    stepAll(9);
    ASSERT_TRUE(shoot(first, second, victim)) << statsOf(first, victim).dump();
    ASSERT_TRUE(stepAllUntil([&] { return statsOf(first, victim)["Deaths"] == 1; }, 5));
    stepAll(1);
    for (const char* stat : {"Frags", "Deaths", "Score", "Health"}) {
        EXPECT_EQ(statsOf(second, shooter)[stat], statsOf(first, shooter)[stat]) << stat;
        EXPECT_EQ(statsOf(second, victim)[stat], statsOf(first, victim)[stat]) << stat;
    }
    EXPECT_EQ(statsOf(first, shooter)["Frags"], 1);
    EXPECT_GT(statsOf(first, shooter)["Score"], 0);

    // A line of chat reaches the other, and is kept for those who come later.
    first.tap("Return");
    first.send({{"do", "type"}, {"text", "hold the bridge"}});
    first.tap("Return");
    const auto said = [](Play& game) {
        const Json state = game.state();
        return std::ranges::any_of(state["chat"], [](const Json& line) {
            return line.get<std::string>().find("hold the bridge") != std::string::npos;
        });
    };
    EXPECT_TRUE(stepAllUntil([&] { return said(second); }, 5)) << second.state()["chat"].dump();

    stepAll(5);
    Play& third = join(13);
    ASSERT_TRUE(reachMenu(third, "Harrier"));
    ASSERT_TRUE(startOnline(third, enter));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(third) && others(third).size() == 2; }, 40));
    stepAll(1);
    const Json master = first.state(), late = third.state();
    ASSERT_FALSE(master["clock"].is_null());
    EXPECT_NEAR(late["clock"].get<double>(), master["clock"].get<double>(), 1.0);
    for (const char* stat : {"Frags", "Deaths", "Score"}) {
        EXPECT_EQ(statsOf(third, shooter)[stat], statsOf(first, shooter)[stat]) << stat;
        EXPECT_EQ(statsOf(third, victim)[stat], statsOf(first, victim)[stat]) << stat;
    }
    EXPECT_TRUE(said(third)) << late["chat"].dump();
}

TEST_F(OnlinePlayTest, WhenTheMastersGameDiesTheMatchGoesOnUnderItsSuccessor) {
    Play &first = join(21), &second = join(22), &third = join(23);
    playTogether({&first, &second, &third});
    const int heir = second.state()["room"]["id"], last = third.state()["room"]["id"];

    first.expectedErrors = -1;
    first.process().finish(SIGKILL);
    forget(first);
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["room"]["isMaster"] == true; }, 30));
    ASSERT_TRUE(stepAllUntil([&] { return others(second).size() == 1 && others(third).size() == 1; }, 10));
    EXPECT_EQ(second.state()["phase"], kPlaying);
    EXPECT_EQ(third.state()["phase"], kPlaying);

    // The new master counts a kill, and the other hears of it.
    stepAll(9);
    ASSERT_TRUE(shoot(second, third, last)) << statsOf(second, last).dump();
    ASSERT_TRUE(stepAllUntil([&] { return statsOf(third, heir)["Frags"] == 1; }, 5));
    EXPECT_EQ(statsOf(second, heir)["Frags"], 1);
}

TEST_F(OnlinePlayTest, WhenTheRoomServerDiesEveryPlayerEndsUpInTheMenu) {
    Play &first = join(31), &second = join(32), &third = join(33);
    playTogether({&first, &second, &third});
    rooms_.kill();
    // Each notices that the line is dead; then, with nobody to answer, each reconnection fails on the game's clock,
    // which need not keep to the wall.
    ASSERT_TRUE(stepAllUntil(
        [&] { return std::ranges::all_of(games_, [](auto& game) { return game->state()["room"].is_null(); }); }, 30));
    paced_ = false;
    for (Play* game : {&first, &second, &third}) {
        EXPECT_TRUE(stepAllUntil([&] { return inMenu(*game) && game->state()["room"].is_null(); }, 100))
            << game->state().dump();
    }
}

TEST_F(OnlinePlayTest, APrivateRoomRefusesAWrongPasswordAndTakesTheRightOne) {
    Play &first = join(41), &second = join(42);
    ASSERT_TRUE(reachMenu(first, "Kestrel"));
    ASSERT_TRUE(reachMenu(second, "Osprey"));
    Json room = {{"mode", kTeamDeathMatch}, {"room", "Den"}, {"map", kIndustrialPlant}, {"password", "sesame"}};
    room["join"] = kCreateNewRoom;
    ASSERT_TRUE(startOnline(first, room));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(first); }, 40));

    room["join"] = kJoinSelectedRoom;
    room["password"] = "sesame!";
    ASSERT_TRUE(startOnline(second, room));
    stepAll(5);
    EXPECT_TRUE(second.state()["room"].is_null());
    EXPECT_EQ(second.state()["scene"], "Main");
    EXPECT_EQ(first.state()["room"]["players"], 1);

    room["password"] = "sesame";
    ASSERT_TRUE(startOnline(second, room));
    EXPECT_TRUE(stepAllUntil([&] { return inBattle(second) && others(first).size() == 1; }, 40));
}

TEST_F(OnlinePlayTest, OverASlowLossyLineShotsAtAStandingPlayerHitAndTheScoresAgree) {
    relay_ = std::make_unique<test::LossyRelay>(
        rooms_.address(), test::LossyRelay::Faults{.loss = 0.05f, .delay = std::chrono::milliseconds(150), .seed = 7});
    Play &first = join(51), &second = join(52), &third = join(53);
    playTogether({&first, &second, &third});
    const int master = first.state()["room"]["id"], shooter = second.state()["room"]["id"];

    // The second's shots are replayed on the master, which alone counts them.
    stepAll(9);
    ASSERT_TRUE(shoot(second, first, master)) << statsOf(first, master).dump();
    ASSERT_TRUE(stepAllUntil(
        [&] {
            return std::ranges::all_of(games_, [&](auto& game) {
                return statsOf(*game, master)["Deaths"] == 1 && statsOf(*game, shooter)["Frags"] == 1;
            });
        },
        10));
    for (Play* game : {&second, &third}) {
        for (const int id : {master, shooter}) {
            for (const char* stat : {"Frags", "Deaths", "Score"}) {
                EXPECT_EQ(statsOf(*game, id)[stat], statsOf(first, id)[stat]) << stat;
            }
        }
    }
}

TEST_F(OnlinePlayTest, AHostileMemberOfTheRoomCanNeitherKillNorMoveNorArmNorDuplicateAPlayerNorRunTheMatch) {
    Play &first = join(61), &second = join(62), &third = join(63);
    playTogether({&first, &second, &third});
    hostile_ = std::make_unique<net::Client>();
    hostile_->settings.nameServer = rooms_.address();
    hostile_->settings.applicationId =
        BuildSettings::load(content::programFolder() / "settings" / "phone.yaml").applicationId;
    // It goes where the games went.
    hostile_->settings.preferredRegion = static_cast<net::Region>(first.state()["room"]["region"].get<int>());
    hostile_->settings.hosting = net::Hosting::FixedRegion;
    hostile_->connect(qx_Gameplay::kVersion);
    ASSERT_TRUE(stepAllUntil([&] { return hostile_->state() == net::ClientState::InLobby; }, 10));
    ASSERT_TRUE(hostile_->joinRoom("Arena"));
    ASSERT_TRUE(stepAllUntil([&] { return hostile_->inRoom(); }, 10));
    stepAll(1);

    const int victim = second.state()["room"]["id"];
    const Json before = statsOf(first, victim);
    const int otherTeam = before["Team"] == 1 ? 2 : 1;
    const net::ViewId match = 1, avatar = victim * net::kViewsPerOwner + 1;
    const glm::vec3 far{40, 0, -6};
    const glm::quat upright(1, 0, 0, 0);
    const std::vector<net::Call> calls{
        {match, "ReceiveSwitchTeam", {victim, otherTeam}},
        {match, "ReceivePlayerSuicide", {victim}},
        {match, "ReceiveGiveItem", {std::string("Grenade|4|0|0,Pistol|2|0|0"), victim}},
        {match, "RequestInitialSpawnInfo", {net::MemberRef{victim}, 0, std::string("Unnamed")}},
        {match, "ReceiveFreeze", {}},
        {match, "ReceiveSceneCleanup", {}},
        {match, "ReceiveLoadLevel", {std::string("Hangar")}},
        {match, "ReceiveLoadLevel", {std::string("../Main")}},
        {match, "ReceiveGameState", {net::Table{{"Phase", 2}, {"TimeLeft", 5.f}, {"Duration", 20.f}}}},
        {avatar, "ReceivePlayerKill", {}},
        {avatar, "ReceivePlayerRespawn", {far, upright}},
        {avatar, "FireWeapon", {0, far, upright}},
        {avatar, "Start_Crouch", {}},
        // Unsound values from a member who may not send them anyway.
        {match, "ReceiveSwitchTeam", {victim, 1.5f}},
        {avatar, "FireWeapon", {0, glm::vec3(std::nanf(""), 0, 0), upright}},
    };
    for (const net::Call& call : calls) hostile_->send(net::Target::all(), call);
    // A line of chat, which anyone may send, shows that the calls before it have arrived.
    constexpr net::ViewId kChatView = 6;
    hostile_->send(net::Target::all(), {kChatView, "AddChatMessage", {std::string("all quiet")}});
    ASSERT_TRUE(stepAllUntil(
        [&] {
            return std::ranges::all_of(games_, [](auto& game) {
                const Json state = game->state();
                return std::ranges::any_of(state["chat"], [](const Json& line) {
                    return line.get<std::string>().find("all quiet") != std::string::npos;
                });
            });
        },
        10));
    stepAll(1);

    for (Play* game : {&first, &second, &third}) {
        const Json state = game->state();
        EXPECT_EQ(state["scene"], "IndustrialPlant");
        EXPECT_EQ(state["phase"], kPlaying);
        EXPECT_EQ(state["players"].size(), 3u) << "a player was made twice";
        const Json now = statsOf(*game, victim);
        for (const char* stat : {"Team", "Deaths", "Score", "Health", "Shots"})
            EXPECT_EQ(now[stat], before[stat]) << stat;
        EXPECT_EQ(carried(now["Items"]), carried(before["Items"]));
        EXPECT_LT(distance(now["Position"], before["Position"]), 0.5);
    }
    EXPECT_FALSE(second.state()["hero"].is_null());
    EXPECT_EQ(second.state()["hero"]["health"], before["Health"]);
    EXPECT_FALSE(first.state()["battle"].value("isShowScoreBoard", false));
}

}  // namespace
}  // namespace qv
