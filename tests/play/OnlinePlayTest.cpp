#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/data/Database.h"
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

    /// A game of its own data folder, unless one is given.
    Play& join(int seed, const ScratchFolder* data = nullptr) {
        std::vector<std::string> options{"--platform",    "PC",
                                         "--store",       "Steam",
                                         "--accounts",    accounts_.url(),
                                         "--certificate", accounts_.certificate().string(),
                                         "--rooms",       rooms_.address(),
                                         "--seed",        std::to_string(seed)};
        if (data) options.insert(options.end(), {"--data-dir", data->path().string()});
        games_.push_back(std::make_unique<Play>(options));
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
    /// shooter's game shows the victim there, the shooter fires until the victim's own game counts one more death, or
    /// for as long as that may take. An avatar glides to a pose a few metres off rather than jumping, and the aim
    /// climbs with each shot: a shooter who fired at once would have his aim above the head by the time the avatar
    /// came.
    bool shoot(Play& shooter, Play& victim, int victimId, double gap = 3) {
        const std::vector<double> spot{-31, 0, 4.5};
        victim.send({{"do", "place"}, {"position", spot}, {"lookAt", {-40, 1.5, 4.5}}});
        shooter.send(
            {{"do", "place"}, {"position", {spot[0] + gap, spot[1], spot[2]}}, {"lookAt", {spot[0], 1.3, spot[2]}}});
        const bool arrived = stepAllUntil(
            [&] {
                const Json seen = statsOf(shooter, victimId);
                return !seen.is_null() && distance(seen["Position"], spot) < 0.1;
            },
            10);
        EXPECT_TRUE(arrived) << "the shooter's game never shows the victim where he stands";
        if (!arrived) return false;
        const int deaths = statsOf(victim, victimId)["Deaths"];
        shooter.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
        const bool fell = stepAllUntil([&] { return statsOf(victim, victimId)["Deaths"] == deaths + 1; }, 15);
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

TEST_F(OnlinePlayTest, AnAvatarsWeaponsWearTheCamouflageAndTheEffectOfItsPlayerInHandOrNot) {
    Play &first = join(91), &second = join(92);
    // The woodland camouflage, which every player owns, on the first's primary and secondary weapons, from before he
    // logs in; the second buys embers for his primary in the armoury.
    first.send({{"do", "store"}, {"key", "weaponCamouflageList"}, {"value", "1|1|0|0|0"}});
    ASSERT_TRUE(reachMenu(second, "Player2"));
    second.click("LeftMenu/BtnWeapon");
    second.click("WeaponView/BtnCustomize");
    second.click("TabCustomize/TabBox/BtnEffect");
    stepAll(0.2);
    second.click("TabCustomize/CustomizeScrollView/Viewport/Content/1001");
    second.click("TabCustomize/BtnUnlock");
    second.click("PopupMsgBoxView(Clone)/BG/Style02/BtnOK");
    ASSERT_TRUE(stepAllUntil(
        [&] { return second.shows("Content/1001/ImgSelect") && !second.shows("Content/1001/ImgLock"); }, 10));
    second.click("TabCustomize/BtnBack");
    second.click("TopMenu/BtnBack");
    playTogether({&first, &second});
    stepAll(1);
    const auto wears = [](const Json& skins, const std::string& weapon) {
        return skins.contains(weapon) && std::ranges::count(skins[weapon], Json("CamoWoodland")) > 0;
    };
    // The primary is in hand; the secondary is not.
    const Json seen = others(second)[0]["skins"];
    EXPECT_TRUE(wears(seen, "Bullpup")) << seen.dump();
    EXPECT_TRUE(wears(seen, "Pistol")) << seen.dump();
    EXPECT_FALSE(wears(seen, "Chainsaw")) << seen.dump();
    const Json plain = others(first)[0]["skins"];
    EXPECT_FALSE(wears(plain, "Bullpup")) << plain.dump();

    // Each loadout heard, the joiner's heard as he enters too, puts the effect on anew: it burns once, however many
    // were heard.
    const auto embersOnAvatars = [](Play& game) {
        return std::ranges::count_if(game.find("EffectEmber(Clone)"), [](const Json& effect) {
            return effect["path"].get<std::string>().find("(Remote)") != std::string::npos;
        });
    };
    EXPECT_EQ(embersOnAvatars(first), 1);
    EXPECT_EQ(embersOnAvatars(second), 0);
}

TEST_F(OnlinePlayTest, AnAvatarFollowsItsPlayerSmoothlyAndStopsWhereHeStops) {
    Play &walker = join(93), &watcher = join(94);
    playTogether({&walker, &watcher});
    const int id = walker.state()["room"]["id"];
    const std::vector<double> start{-31, 0, 4.5};
    walker.send({{"do", "place"}, {"position", start}, {"lookAt", {-40, 1.5, 4.5}}});
    ASSERT_TRUE(stepAllUntil([&] { return distance(statsOf(watcher, id)["Position"], start) < 0.05; }, 10));

    // Frame by frame, the walker's own steps and his avatar's on the other screen. The stream comes a few times a
    // second; an avatar that jumped to each pose as it came would cover several frames' walk at once.
    double longestStep = 0, longestSeenStep = 0;
    Json own = walker.state()["hero"]["position"], seen = statsOf(watcher, id)["Position"];
    const auto frame = [&] {
        stepAll(1.0 / 60);
        const Json nowOwn = walker.state()["hero"]["position"], nowSeen = statsOf(watcher, id)["Position"];
        longestStep = std::max(longestStep, distance(own, nowOwn));
        longestSeenStep = std::max(longestSeenStep, distance(seen, nowSeen));
        own = nowOwn;
        seen = nowSeen;
    };
    walker.send({{"do", "key"}, {"name", "W"}, {"down", true}});
    for (int i = 0; i < 36; ++i) frame();
    walker.send({{"do", "key"}, {"name", "W"}, {"down", false}});
    for (int i = 0; i < 90; ++i) frame();
    ASSERT_GT(distance(own, start), 1.5) << "the walker did not get far";
    EXPECT_LT(longestSeenStep, 1.5 * longestStep + 0.01) << longestStep;
    EXPECT_TRUE(stepAllUntil([&] { return distance(statsOf(watcher, id)["Position"], own) < 0.1; }, 3))
        << statsOf(watcher, id)["Position"].dump() << own.dump();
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

/// Killed by another player, the victim is told by whom, and a second later sees him through the killer camera until
/// he is back.
TEST_F(OnlinePlayTest, APlayerKilledByAnotherSeesHisKillersNameAndThenTheKillerUntilHeIsBack) {
    Play& first = join(31);
    Play& second = join(32);
    playTogether({&first, &second});
    const int victim = second.state()["room"]["id"];
    stepAll(9);
    ASSERT_TRUE(shoot(first, second, victim));
    ASSERT_TRUE(stepAllUntil([&] { return second.shows("KillerInfoView"); }, 3));
    EXPECT_EQ(second.text("KillerInfoView/*/TxtName"), "Player1");
    EXPECT_FALSE(first.shows("KillerInfoView"));

    stepAll(1.2);
    EXPECT_TRUE(second.shows("Battle/TargetCamera"));
    EXPECT_FALSE(first.shows("Battle/TargetCamera"));
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["hero"]["health"] > 0; }, 20)) << "never respawned";
    // The loadout comes half a second after the respawn, and the player's own view with it.
    stepAll(0.7);
    EXPECT_FALSE(second.shows("Battle/TargetCamera"));
    EXPECT_FALSE(second.shows("KillerInfoView"));
}

/// The master judges every fall: his own by his rig, another's by that player's avatar, which shows the fall a little
/// behind. A short drop is free, a longer one costs by its height, and a long one kills the master and the others
/// alike, as nobody's kill.
TEST_F(OnlinePlayTest, AFallHurtsThePlayerWhoIsNotTheMasterAsItHurtsTheMaster) {
    Play &master = join(41), &other = join(42);
    playTogether({&master, &other});
    // Past the protection that each spawn brings, on the master and on the other's game alike.
    stepAll(9);
    const struct {
        Play* faller;
        double metres;
        /// The health that the fall takes; 10 kills.
        double loss;
        /// Onto open ground, clear of the other's head.
        double x;
    } falls[] = {{&other, 6, 0, -31}, {&other, 12, 4, -33}, {&other, 30, 10, -35}, {&master, 30, 10, -31}};
    for (const auto& fall : falls) {
        Play& faller = *fall.faller;
        SCOPED_TRACE(fmt::format("{} falling {} m", &faller == &master ? "the master" : "the other", fall.metres));
        const int id = faller.state()["room"]["id"];
        const int deaths = statsOf(faller, id)["Deaths"];
        const double health = faller.state()["hero"]["health"];
        faller.send({{"do", "place"}, {"position", {fall.x, fall.metres, 4.5}}, {"lookAt", {-45, fall.metres, 4.5}}});
        stepAll(4);
        if (fall.loss < 10) {
            EXPECT_NEAR(faller.state()["hero"]["health"].get<double>(), health - fall.loss, 0.31);
            EXPECT_EQ(statsOf(faller, id)["Deaths"], deaths);
        } else {
            EXPECT_EQ(statsOf(faller, id)["Deaths"], deaths + 1) << faller.state()["hero"].dump();
        }
    }
    for (Play* player : {&master, &other}) EXPECT_EQ(statsOf(master, player->state()["room"]["id"])["Frags"], 0);
}

TEST_F(OnlinePlayTest, WhenTheMastersGameDiesTheMatchGoesOnUnderItsSuccessor) {
    Play &first = join(21), &second = join(22), &third = join(23);
    playTogether({&first, &second, &third});
    const int heir = second.state()["room"]["id"], last = third.state()["room"]["id"];
    // The last looks down at the ground before him. The others' games know where he stands, but not how he holds his
    // head.
    third.send({{"do", "place"}, {"position", {-31, 0, 4.5}}, {"lookAt", {-35, 0, 4.5}}});
    stepAll(2);
    // He spends part of a magazine into the ground and takes his pistol: his heir knows of his rounds only what his
    // loadout gave him.
    const Json armed = third.state()["hero"], loadout = mine(third)["stats"]["Items"];
    third.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
    stepAll(0.4);
    third.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    third.tap("2");
    stepAll(2);
    const Json before = third.state()["hero"], carriedBefore = mine(third)["stats"]["Items"];
    ASSERT_GT(before["look"][0].get<double>(), 10);
    ASSERT_NE(before["weapon"], armed["weapon"]) << before.dump();
    ASSERT_NE(carriedBefore, loadout) << "the burst spent nothing";

    first.expectedErrors = -1;
    first.process().finish(SIGKILL);
    forget(first);
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["room"]["isMaster"] == true; }, 30));
    ASSERT_TRUE(stepAllUntil([&] { return others(second).size() == 1 && others(third).size() == 1; }, 10));
    EXPECT_EQ(second.state()["phase"], kPlaying);
    EXPECT_EQ(third.state()["phase"], kPlaying);

    // The successor's game state leaves each player as he stands.
    stepAll(2);
    const Json after = third.state()["hero"];
    EXPECT_LT(distance(after["position"], before["position"]), 0.05) << after.dump();
    EXPECT_NEAR(after["look"][0].get<double>(), before["look"][0].get<double>(), 0.5) << after.dump();
    // And with what he carries: the weapon in hand, its rounds, the spares and the other weapons' magazines.
    for (const char* held : {"weapon", "ammo", "reserve"}) EXPECT_EQ(after[held], before[held]) << held;
    EXPECT_EQ(mine(third)["stats"]["Items"], carriedBefore);

    // The new master counts a kill, and the other hears of it.
    stepAll(9);
    ASSERT_TRUE(shoot(second, third, last)) << statsOf(second, last).dump();
    ASSERT_TRUE(stepAllUntil([&] { return statsOf(third, heir)["Frags"] == 1; }, 5));
    EXPECT_EQ(statsOf(second, heir)["Frags"], 1);
    // He comes back with his loadout afresh: the first weapon in hand, a full magazine and full spares.
    EXPECT_TRUE(stepAllUntil(
        [&] {
            const Json hero = third.state()["hero"];
            return hero["health"] > 0 && hero["weapon"] == armed["weapon"] && hero["ammo"] == armed["ammo"] &&
                   hero["reserve"] == armed["reserve"];
        },
        20))
        << third.state()["hero"].dump() << armed.dump();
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

TEST_F(OnlinePlayTest, APlayerWhoSwapsHisRifleForOneOnTheGroundHoldsTheSameOnEveryClientAndForALateJoiner) {
    Play &first = join(71), &second = join(72), &third = join(73);
    playTogether({&first, &second, &third});
    const int picker = mine(second)["id"];
    const std::map<std::string, int> before = carried(statsOf(second, picker)["Items"]);
    // A rifle lies in the yard; a player who is not the master takes it in place of his own.
    second.send({{"do", "place"}, {"position", {21.2, 0, 24}}, {"lookAt", {21.2, 0.5, 25}}});
    ASSERT_TRUE(stepAllUntil([&] { return second.shows("WeaponPickupView"); }, 5));
    second.tap("F");
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["hero"]["weapon"] == "AK47"; }, 5));
    stepAll(1);
    const std::map<std::string, int> own = carried(statsOf(second, picker)["Items"]);
    ASSERT_FALSE(before.contains("AK47"));
    EXPECT_TRUE(own.contains("AK47"));
    EXPECT_EQ(own.size(), before.size()) << "the rifle that he let go of is still in his hands";
    EXPECT_EQ(own, carried(statsOf(first, picker)["Items"])) << "the master";
    EXPECT_EQ(own, carried(statsOf(third, picker)["Items"])) << "another player";

    Play& late = join(74);
    ASSERT_TRUE(reachMenu(late, "Player4"));
    ASSERT_TRUE(startOnline(late, {{"mode", kTeamDeathMatch},
                                   {"join", kJoinSelectedRoom},
                                   {"room", "Arena"},
                                   {"map", kIndustrialPlant},
                                   {"password", ""}}));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(late) && others(late).size() == 3; }, 40));
    stepAll(2);
    EXPECT_EQ(own, carried(statsOf(late, picker)["Items"])) << "a late joiner";
}

TEST_F(OnlinePlayTest, APhoneLeavesAMatchThroughItsTouchMenuAfterAskingAndIsBackInTheMenuOutOfTheRoom) {
    games_.push_back(std::make_unique<Play>(std::vector<std::string>{
        "--platform", "Mobile", "--store", "GooglePlay", "--size", "2400x1080", "--accounts", accounts_.url(),
        "--certificate", accounts_.certificate().string(), "--rooms", rooms_.address(), "--seed", "81"}));
    Play& phone = *games_.back();
    phone.send({{"do", "store"}, {"key", "deviceId"}, {"value", "device-81"}});
    ASSERT_TRUE(stepAllUntil([&] { return phone.shows("LoginSelect/BtnQuickLogin"); }, 30));
    phone.click("LoginSelect/BtnQuickLogin");
    ASSERT_TRUE(reachMenu(phone, "Wren"));
    ASSERT_TRUE(startOnline(
        phone, {{"mode", kTeamDeathMatch}, {"join", kCreateNewRoom}, {"room", "Pocket"}, {"map", kIndustrialPlant}}));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(phone); }, 40));
    // The touch controls take fingers a second after the player is set up.
    stepAll(1.5);
    const Json menu = phone.find("UIRootMobile/MenuButton")[0]["rect"];
    const double x = menu[0].get<double>() + menu[2].get<double>() / 2;
    const double y = menu[1].get<double>() + menu[3].get<double>() / 2;
    for (const char* phase : {"down", "up"}) {
        phone.send({{"do", "touch"}, {"id", 1}, {"phase", phase}, {"x", x}, {"y", y}});
        stepAll(0.1);
    }
    ASSERT_TRUE(phone.shows("OptionView"));
    EXPECT_EQ(phone.state()["timeScale"], 1) << "an online match does not pause";
    phone.click("OptionView/Window/BtnExit");
    stepAll(0.2);
    ASSERT_TRUE(phone.shows("PopupMsgBoxView(Clone)")) << "a match under way asks before it is left";
    phone.click("PopupMsgBoxView(Clone)/BG/*/BtnOK");
    // Between the leaving and the menu's replacing the battle, what is left of the match can still be read.
    EXPECT_NO_THROW(phone.state());
    EXPECT_TRUE(stepAllUntil([&] { return inMenu(phone) && phone.state()["room"].is_null(); }, 20));
}

TEST_F(OnlinePlayTest, ARefusedTeamSwitchIsABoxThatTheMouseClosesAndPlayGoesOnAfterIt) {
    Play& game = join(61);
    ASSERT_TRUE(reachMenu(game, "Heron"));
    ASSERT_TRUE(startOnline(
        game, {{"mode", kTeamDeathMatch}, {"join", kCreateNewRoom}, {"room", "Alone"}, {"map", kIndustrialPlant}}));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(game); }, 40));
    game.tap("P");
    game.click("OptionView/Window/BtnSwitchTeam");
    stepAll(0.2);
    game.click("PopupMsgBoxView(Clone)/BG/*/BtnOK");
    // Alone in his team, he would leave the other one empty.
    ASSERT_TRUE(stepAllUntil([&] { return game.shows("PopupMsgBoxView(Clone)"); }, 2));
    EXPECT_EQ(game.state()["room"]["players"], 1);
    const Json closed = game.attempt({{"do", "click"}, {"path", "PopupMsgBoxView(Clone)/BG/*/BtnOK"}});
    EXPECT_EQ(closed["ok"], true) << closed.dump();
    stepAll(0.2);
    EXPECT_FALSE(game.shows("PopupMsgBoxView(Clone)"));
    const int ammo = game.state()["hero"]["ammo"];
    game.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
    stepAll(0.5);
    game.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    EXPECT_LT(game.state()["hero"]["ammo"], ammo) << "the player cannot fire after the box";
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

/// A mode, and whether the side of the player who kills twice wins the round's report.
struct RoundCase {
    const char* name;
    int mode;
    bool killerWins;
    double reach = 3;
};

class OnlineRoundTest : public OnlinePlayTest, public testing::WithParamInterface<RoundCase> {
protected:
    /// What the account server gives for a round: for the match, for each kill and for a win.
    static constexpr int kPerMatch = 100, kPerKill = 20, kPerWin = 200;
    /// The experience of level 12, which opens every mode.
    static constexpr std::int64_t kEveryModeOpen = 20740;
    /// A knife fight refuses the chainsaw that every player is given, and takes the knife that every player has.
    static constexpr int kKnife = 9;

    /// Both players are made as new ones are, and then come back at the level that opens every mode, which only the
    /// account server can give.
    void comeBackAtLevelTwelve(const ScratchFolder& first, const ScratchFolder& second) {
        ASSERT_TRUE(reachMenu(join(81, &first), "Kestrel"));
        ASSERT_TRUE(reachMenu(join(82, &second), "Osprey"));
        games_.clear();
        accounts_.stop();
        Database(accounts_.folder() / "accounts.db").run("UPDATE accounts SET exp = ?", {kEveryModeOpen});
        accounts_.start();
    }
};

TEST_P(OnlineRoundTest, ARoundEndsWithResultsThatAgreeAndTheAccountServerCreditsThem) {
    const ScratchFolder firstData, secondData;
    comeBackAtLevelTwelve(firstData, secondData);
    Play &killer = join(81, &firstData), &victim = join(82, &secondData);
    // Each takes the knife before either logs in.
    for (Play* game : {&killer, &victim}) {
        game->send({{"do", "store"}, {"key", "equipWeaponList3"}, {"value", std::to_string(kKnife)}});
    }
    for (Play* game : {&killer, &victim}) {
        ASSERT_TRUE(reachMenu(*game, "")) << game->state().dump();
        ASSERT_EQ(game->state()["player"]["lv"], 12);
    }
    Json room = {{"mode", GetParam().mode}, {"room", "Arena"}, {"map", kIndustrialPlant}, {"password", ""}};
    room["join"] = kCreateNewRoom;
    ASSERT_TRUE(startOnline(killer, room));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(killer); }, 40)) << killer.state().dump();
    room["join"] = kJoinSelectedRoom;
    ASSERT_TRUE(startOnline(victim, room));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(victim) && others(killer).size() == 1; }, 40))
        << victim.text("PopupMsgBoxView(Clone)/BG/Msg") << victim.state().dump();
    const int killerId = killer.state()["room"]["id"], victimId = victim.state()["room"]["id"];
    const int killerMoney = killer.state()["player"]["banknote"], victimMoney = victim.state()["player"]["banknote"];

    // The second kill needs the victim whole again on the master, who alone counts the hits.
    stepAll(9);
    if (GetParam().mode == 3) {
        // The one who joins is spawned twice in a moment, and still handed the step's weapon once.
        EXPECT_EQ(victim.state()["hero"]["reserve"], killer.state()["hero"]["reserve"]);
    }
    ASSERT_TRUE(shoot(killer, victim, victimId, GetParam().reach)) << statsOf(killer, victimId).dump();
    ASSERT_TRUE(stepAllUntil([&] { return statsOf(killer, victimId)["Health"] > 0; }, 10));
    stepAll(4);
    ASSERT_TRUE(shoot(killer, victim, victimId, GetParam().reach)) << statsOf(killer, victimId).dump();
    for (Play* game : {&killer, &victim}) {
        ASSERT_TRUE(stepAllUntil([&] { return statsOf(*game, killerId)["Frags"] == 2; }, 5)) << GetParam().name;
        EXPECT_EQ(statsOf(*game, victimId)["Deaths"], 2);
    }
    if (GetParam().mode == 3) {
        // Two kills climb the ladder's first rung: the minigun gives way to the next step's rifle and its six spare
        // magazines, in the killer's hands and in his avatar's on the other game.
        EXPECT_TRUE(stepAllUntil([&] { return killer.state()["hero"]["weapon"] == "Bullpup"; }, 3))
            << killer.state()["hero"].dump();
        EXPECT_EQ(killer.state()["hero"]["reserve"], 6 * 30);
        EXPECT_TRUE(stepAllUntil([&] { return carried(statsOf(victim, killerId)["Items"]).contains("Bullpup"); }, 5))
            << statsOf(victim, killerId).dump();
        // The victim, back with the first step's weapon, has his controls again.
        ASSERT_TRUE(stepAllUntil([&] { return victim.state()["hero"]["weapon"] == "Minigun"; }, 10));
        stepAll(1);
        victim.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
        stepAll(1.5);
        victim.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
        EXPECT_LT(victim.state()["hero"]["ammo"], 200) << "the victim cannot fire after his respawn";
    }

    // The rest of the round runs as fast as the games can go; the account server answers on the wall's time.
    paced_ = false;
    ASSERT_TRUE(stepAllUntil([&] { return killer.state()["phase"] == 2 && victim.state()["phase"] == 2; }, 400));
    paced_ = true;
    const auto credited = [](Play& game, int before) { return game.state()["player"]["banknote"].get<int>() - before; };
    ASSERT_TRUE(
        stepAllUntil([&] { return credited(killer, killerMoney) > 0 && credited(victim, victimMoney) > 0; }, 10));
    EXPECT_EQ(credited(killer, killerMoney), kPerMatch + 2 * kPerKill + (GetParam().killerWins ? kPerWin : 0));
    EXPECT_EQ(credited(victim, victimMoney), kPerMatch);
}

INSTANTIATE_TEST_SUITE_P(EachMode, OnlineRoundTest,
                         testing::Values(RoundCase{"TeamDeathMatch", 1, true}, RoundCase{"FreeForAll", 2, true},
                                         RoundCase{"ArmsRace", 3, true}, RoundCase{"PistolMatch", 4, true},
                                         RoundCase{"Knives", 5, true, 1}, RoundCase{"TeamMatch", 6, true}),
                         [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

/// Players leave a match at awkward moments (dead, reloading, scoped under the pause panel) and come back into the same
/// room; the master's part passes to whoever stays, and play goes on.
TEST_F(OnlinePlayTest, PlayersWhoLeaveDeadReloadingOrScopedComeBackAndWhoeverStaysPlaysOn) {
    Play &first = join(101), &second = join(102);
    playTogether({&first, &second});
    const Json enter = {{"mode", kTeamDeathMatch},
                        {"join", kJoinSelectedRoom},
                        {"room", "Arena"},
                        {"map", kIndustrialPlant},
                        {"password", ""}};
    const auto leaveThroughTheBox = [&](Play& game) {
        ASSERT_TRUE(game.shows("PopupMsgBoxView(Clone)"));
        game.click("PopupMsgBoxView(Clone)/BG/*/BtnOK");
        ASSERT_TRUE(stepAllUntil([&] { return inMenu(game) && game.state()["room"].is_null(); }, 20));
    };
    const auto comeBack = [&](Play& game) {
        ASSERT_TRUE(startOnline(game, enter));
        ASSERT_TRUE(stepAllUntil(
            [&] { return inBattle(game) && others(first).size() == 1 && others(second).size() == 1; }, 40));
    };

    // Killed, the second leaves while he lies dead.
    stepAll(9);
    ASSERT_TRUE(shoot(first, second, second.state()["room"]["id"]));
    stepAll(0.5);
    second.tap("Escape");
    stepAll(0.2);
    leaveThroughTheBox(second);
    ASSERT_TRUE(stepAllUntil([&] { return others(first).empty(); }, 10));
    comeBack(second);

    // The master leaves in the middle of a reload.
    first.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
    stepAll(0.5);
    first.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    first.tap("R");
    stepAll(0.1);
    first.tap("Escape");
    stepAll(0.1);
    leaveThroughTheBox(first);
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["room"]["isMaster"] == true; }, 20));
    stepAll(2);
    EXPECT_EQ(second.state()["phase"], kPlaying);
    comeBack(first);
    EXPECT_EQ(first.state()["room"]["isMaster"], false);

    // The second looks through his sight, and leaves from the pause panel.
    second.send({{"do", "mouse"}, {"button", 3}, {"down", true}});
    stepAll(0.5);
    second.tap("P");
    stepAll(0.2);
    second.send({{"do", "mouse"}, {"button", 3}, {"down", false}});
    second.click("OptionView/Window/BtnExit");
    stepAll(0.2);
    leaveThroughTheBox(second);
    ASSERT_TRUE(stepAllUntil([&] { return first.state()["room"]["isMaster"] == true; }, 20));

    // Whoever is left fires on.
    stepAll(2);
    const int ammo = first.state()["hero"]["ammo"];
    first.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
    stepAll(0.5);
    first.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    EXPECT_LT(first.state()["hero"]["ammo"], ammo);
}

/// A weapon let go of lies a few seconds only; one who joins within them finds it where the others do.
TEST_F(OnlinePlayTest, OneWhoJoinsJustAfterARifleWasLetGoOfFindsItLyingWhereTheOthersDoUntilItGoes) {
    Play &first = join(111), &second = join(112), &late = join(113);
    playTogether({&first, &second});
    ASSERT_TRUE(reachMenu(late, "Player3"));
    // The second takes the rifle in the yard, and lets go of his own.
    second.send({{"do", "place"}, {"position", {21.2, 0, 24}}, {"lookAt", {21.2, 0.5, 25}}});
    ASSERT_TRUE(stepAllUntil([&] { return second.shows("WeaponPickupView"); }, 5));
    second.tap("F");
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["hero"]["weapon"] == "AK47"; }, 5));
    const auto lying = [](Play& game) {
        for (const Json& found : game.find("Bullpup")) {
            if (found["active"] == true && found["components"].dump().find("ItemPickup") != std::string::npos)
                return found["position"];
        }
        return Json();
    };
    ASSERT_TRUE(startOnline(late, {{"mode", kTeamDeathMatch},
                                   {"join", kJoinSelectedRoom},
                                   {"room", "Arena"},
                                   {"map", kIndustrialPlant},
                                   {"password", ""}}));
    ASSERT_TRUE(stepAllUntil([&] { return inBattle(late) && others(late).size() == 2; }, 40));
    const Json seen = lying(first);
    ASSERT_FALSE(seen.is_null()) << "gone before the late one came";
    ASSERT_FALSE(lying(late).is_null()) << "the late one finds nothing";
    EXPECT_LT(distance(lying(late), seen), 0.01);
    EXPECT_TRUE(stepAllUntil([&] { return lying(first).is_null(); }, 7));
    // His time with it began only once his level had loaded.
    EXPECT_TRUE(stepAllUntil([&] { return lying(late).is_null(); }, 1.5)) << "it outlasts its time for the late one";
}

/// A player killed while a box is open comes back under it: his controls stay at rest, with the cursor free for the
/// box, until he closes it.
TEST_F(OnlinePlayTest, OneWhoComesBackUnderABoxNeitherFiresUnderItNorLosesTheCursorForIt) {
    Play &first = join(121), &second = join(122);
    playTogether({&first, &second});
    const int victim = second.state()["room"]["id"];
    stepAll(9);
    // One against one: the switch is refused, in a box.
    second.tap("P");
    second.click("OptionView/Window/BtnSwitchTeam");
    stepAll(0.2);
    second.click("PopupMsgBoxView(Clone)/BG/*/BtnOK");
    ASSERT_TRUE(stepAllUntil([&] { return second.shows("PopupMsgBoxView(Clone)"); }, 2));
    ASSERT_TRUE(shoot(first, second, victim));
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["hero"]["health"] > 0; }, 20)) << "never respawned";
    // The loadout, which gives the controls back, comes half a second after the respawn.
    stepAll(1.5);
    ASSERT_TRUE(second.shows("PopupMsgBoxView(Clone)"));
    const int ammo = second.state()["hero"]["ammo"];
    const auto fire = [&] {
        second.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
        stepAll(0.5);
        second.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    };
    fire();
    EXPECT_EQ(second.state()["hero"]["ammo"], ammo) << "he fires under the box";
    const Json closed = second.attempt({{"do", "click"}, {"path", "PopupMsgBoxView(Clone)/BG/*/BtnOK"}});
    ASSERT_EQ(closed["ok"], true) << closed.dump();
    stepAll(0.3);
    fire();
    EXPECT_LT(second.state()["hero"]["ammo"], ammo) << "he cannot fire after the box";
}

/// The master kills the other and leaves at once: the dead man, master now, comes back armed and plays on.
TEST_F(OnlinePlayTest, WhenTheMasterLeavesHisVictimLyingDeadTheVictimComesBackArmedAsTheNewMaster) {
    Play &first = join(131), &second = join(132);
    playTogether({&first, &second});
    stepAll(9);
    ASSERT_TRUE(shoot(first, second, second.state()["room"]["id"]));
    stepAll(0.3);
    first.tap("Escape");
    stepAll(0.1);
    first.click("PopupMsgBoxView(Clone)/BG/*/BtnOK");
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["room"]["isMaster"] == true; }, 20));
    ASSERT_TRUE(stepAllUntil([&] { return second.state()["hero"]["health"] > 0; }, 20)) << second.state().dump();
    // The loadout comes half a second after the respawn.
    stepAll(1);
    const Json hero = second.state()["hero"];
    EXPECT_EQ(hero["weapon"], "Bullpup") << hero.dump();
    second.send({{"do", "mouse"}, {"button", 1}, {"down", true}});
    stepAll(0.5);
    second.send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    EXPECT_LT(second.state()["hero"]["ammo"], hero["ammo"]);
    EXPECT_EQ(second.state()["phase"], kPlaying);
}

/// Who makes the room: the desktop or the phone. The other joins it.
class OnlineWelcomeTest : public OnlinePlayTest, public testing::WithParamInterface<bool> {};

/// The room's creator and a joiner each find the welcome and their team among the battle view's chat lines, though
/// their own spawn comes before the view is shown.
TEST_P(OnlineWelcomeTest, TheCreatorAndAJoinerEachSeeTheWelcomeAndTheirTeamInTheBattleViewsChat) {
    Play& desk = join(141);
    games_.push_back(std::make_unique<Play>(std::vector<std::string>{
        "--platform", "Mobile", "--store", "GooglePlay", "--size", "2400x1080", "--accounts", accounts_.url(),
        "--certificate", accounts_.certificate().string(), "--rooms", rooms_.address(), "--seed", "142"}));
    Play& phone = *games_.back();
    phone.send({{"do", "store"}, {"key", "deviceId"}, {"value", "device-142"}});
    ASSERT_TRUE(reachMenu(desk, "Kestrel"));
    ASSERT_TRUE(stepAllUntil([&] { return phone.shows("LoginSelect/BtnQuickLogin"); }, 30));
    phone.click("LoginSelect/BtnQuickLogin");
    ASSERT_TRUE(reachMenu(phone, "Wren"));
    Play& creator = GetParam() ? phone : desk;
    Play& joiner = GetParam() ? desk : phone;

    const std::string chat = "BattleView/Panel/ChatView/TxtMsg";
    const auto welcomed = [](const std::string& text) { return text.find("Welcome to 'Arena'") != std::string::npos; };
    // Notes when the game has its own player, its battle view is shown, and the welcome is in the chat's log and on
    // the view, and waits until it is on the view or for 3 s after the view.
    const auto enter = [&](Play& game, int kind) {
        const Json room = {{"mode", kTeamDeathMatch}, {"join", kind}, {"room", "Arena"}, {"map", kIndustrialPlant}};
        ASSERT_TRUE(startOnline(game, room));
        double spawn = -1, shown = -1, logged = -1, seen = -1;
        stepAllUntil(
            [&] {
                const Json state = game.state();
                const double now = state["time"];
                if (spawn < 0 && !mine(game).is_null()) spawn = now;
                if (shown < 0 && game.shows("BattleView")) shown = now;
                if (logged < 0 && std::ranges::any_of(state["chat"], [&](const Json& line) {
                        return welcomed(line.get<std::string>());
                    }))
                    logged = now;
                if (seen < 0 && welcomed(game.text(chat))) seen = now;
                return seen >= 0 || (shown >= 0 && now > shown + 3);
            },
            60);
        ASSERT_GE(spawn, 0) << "view shown " << shown << " s, welcome logged " << logged << " s, welcome on the view "
                            << seen << " s";
    };
    enter(creator, kCreateNewRoom);
    const std::string creatorsLines = creator.text(chat);
    enter(joiner, kJoinSelectedRoom);
    const std::string joinersLines = joiner.text(chat);

    EXPECT_NE(creatorsLines.find("Welcome to 'Arena' with 1 player (you)."), std::string::npos) << creatorsLines;
    EXPECT_NE(joinersLines.find("Welcome to 'Arena' with 2 players."), std::string::npos) << joinersLines;
    for (const std::string* lines : {&creatorsLines, &joinersLines})
        EXPECT_NE(lines->find("Your team is: "), std::string::npos) << *lines;
}

INSTANTIATE_TEST_SUITE_P(DeskOrPhoneMakesTheRoom, OnlineWelcomeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "PhoneMakes" : "DeskMakes";
                         });

}  // namespace
}  // namespace qv
