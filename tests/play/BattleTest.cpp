#include <algorithm>
#include <map>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kTeamDeathMatch = 1;
constexpr int kZombieMode = 7;
constexpr int kHard = 2;
constexpr int kPlaying = 1;
constexpr int kNotStarted = 0;

/// The maps of the scene table that have a scene, so that each map is played as it arrives.
std::vector<std::string> maps() {
    std::vector<std::string> found;
    const auto table = content::find("Config/scenes", ".xml");
    if (!table) return found;
    const std::string text = content::readFile(*table);
    const std::regex scene{R"re(<scene [^>]*\bscene="([A-Za-z0-9_]+)")re"};
    for (auto match = std::sregex_iterator(text.begin(), text.end(), scene); match != std::sregex_iterator(); ++match)
        if (content::find("Scenes/" + (*match)[1].str(), ".yaml")) found.push_back((*match)[1]);
    return found;
}

double distance(const Json& a, const Json& b) {
    const double dx = a[0].get<double>() - b[0].get<double>(), dz = a[2].get<double>() - b[2].get<double>();
    return std::hypot(dx, dz);
}

/// An offline phone that has reached the menu, idle from then on, and a map to play.
class BattleTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        for (const char* figure : {"Prefab/Model/Figure/Swat", "Prefab/Model/Figure/Walker"}) {
            if (!content::find(figure, ".yaml")) GTEST_SKIP() << figure << " is not made yet";
        }
    }

    void enter(Json battle) {
        ASSERT_TRUE(
            game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
        battle["do"] = "battle";
        game.send(battle);
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
    }

    Play game{{"--offline", "--platform", "Mobile", "--seed", "5"}};
};

TEST_P(BattleTest, AZombieGameOnAPhoneAtHardKeepsEighteenMonstersThatKillAPlayerWhoStandsStill) {
    enter({{"scene", GetParam()}, {"mode", kZombieMode}, {"difficulty", kHard}});
    EXPECT_EQ(game.find("MonsterRoot/*").size(), 18u);

    // Monsters die only by the player's hand here, so the count holds while they hunt him round the walls.
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kNotStarted; }, 240));
    EXPECT_EQ(game.find("MonsterRoot/*").size(), 18u);
    EXPECT_TRUE(game.shows("BG/Style03/BtnOK"));
    // The time survived, and then the kills.
    EXPECT_THAT(game.text("BG/Msg"),
                testing::AllOf(testing::ContainsRegex("[0-9]+:[0-9][0-9]"), testing::HasSubstr("\n")));

    game.click("BG/Style03/BtnRevive");
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
    EXPECT_GT(game.state()["hero"]["health"], 0);
}

TEST_P(BattleTest, EightyChosenMonstersAreEightyEightAtHard) {
    enter({{"scene", GetParam()}, {"mode", kZombieMode}, {"difficulty", kHard}, {"enemies", 80}});
    EXPECT_EQ(game.find("MonsterRoot/*").size(), 88u);
}

TEST_P(BattleTest, EachMonsterThePlayerKillsLiesFourSecondsBeforeAnotherTakesItsPlace) {
    enter({{"scene", GetParam()}, {"mode", kZombieMode}, {"difficulty", kHard}});
    const auto fireButton = [&] {
        Json button;
        for (const Json& found : game.find("AttackButton"))
            if (found["active"] && found.contains("rect")) button = found;
        return button;
    };
    const Json fire = fireButton();
    ASSERT_FALSE(fire.is_null());
    const Json& button = fire["rect"];
    // The touch controls take fingers a second after the player has been set up.
    EXPECT_FALSE(fire["takesPointer"]);
    ASSERT_TRUE(game.stepUntil([&] { return fireButton().value("takesPointer", false); }, 2));
    game.send({{"do", "touch"},
               {"id", 1},
               {"phase", "down"},
               {"x", button[0].get<double>() + button[2].get<double>() / 2},
               {"y", button[1].get<double>() + button[3].get<double>() / 2}});

    // The player holds his fire on the nearest living monster; each kill leaves a corpse for 4 s.
    const Json feet = game.state()["hero"]["position"];
    // The monsters keep their order under their root and newcomers come last, so one is known from one look to the
    // next by walking both lists in step: whatever no longer matches has gone. A corpse keeps the time it fell.
    struct Seen {
        std::string kind;
        Json place;
        double diedAt;  // below 0 while it lives
    };
    std::vector<Seen> before;
    int gone = 0;
    for (double time = 0; time < 30 && gone < 3 && game.state()["phase"] == kPlaying; time += 0.25) {
        const Json monsters = game.find("MonsterRoot/*");
        EXPECT_EQ(monsters.size(), 18u) << "at " << time << " s";
        std::vector<Seen> now;
        size_t next = 0;
        Json nearest;
        for (const Json& monster : monsters) {
            const bool dead = monster.value("health", 1.0) <= 0;
            // A monster moves less than 3 m in a quarter of a second, and a corpse hardly at all: two of a kind that
            // fell side by side are still told apart.
            const auto moved = [&](const Seen& seen) {
                return distance(seen.place, monster["position"]) > (seen.diedAt >= 0 ? 0.5 : 3);
            };
            while (next < before.size() && (before[next].kind != monster["path"] || moved(before[next]) ||
                                            (before[next].diedAt >= 0 && !dead))) {
                if (before[next].diedAt >= 0) {
                    EXPECT_GE(time - before[next].diedAt, 3.75) << before[next].kind << " went before 4 s";
                    ++gone;
                }
                ++next;
            }
            const bool known = next < before.size();
            const double diedAt = !dead ? -1 : known && before[next].diedAt >= 0 ? before[next].diedAt : time;
            if (known) ++next;
            now.push_back({monster["path"], monster["position"], diedAt});
            if (dead) {
                EXPECT_LE(time - diedAt, 4.25) << monster["path"] << " lay longer than 4 s";
            } else if (nearest.is_null() || distance(monster["position"], feet) < distance(nearest, feet)) {
                nearest = monster["position"];
            }
        }
        for (; next < before.size(); ++next) {
            if (before[next].diedAt >= 0) {
                EXPECT_GE(time - before[next].diedAt, 3.75) << before[next].kind << " went before 4 s";
                ++gone;
            }
        }
        before = std::move(now);
        ASSERT_FALSE(nearest.is_null());
        game.send(
            {{"do", "place"}, {"position", feet}, {"lookAt", {nearest[0], nearest[1].get<double>() + 1, nearest[2]}}});
        game.step(0.25);
    }
    EXPECT_GE(gone, 3);
}

/// One life of a bot as seen from outside: where it started, how far it got and how it fought.
struct Life {
    Json start;
    double farthest = 0;
    int shots = 0;
    /// When it last moved a metre or fired.
    double busySince = 0;
    Json busyPlace;
    int busyShots = 0;
    double longestIdle = 0;
};

TEST_P(BattleTest, InAWholeTeamDeathMatchWithAnIdlePlayerEveryBotTravelsAndFiresAndBothSidesScore) {
    enter({{"scene", GetParam()}, {"mode", kTeamDeathMatch}});

    // A bot is known by its place in the list; a jump or a fresh gun starts a new life.
    std::map<std::string, Life> lives;
    std::map<std::string, std::vector<Life>> ended;
    // Each bullet that strikes a player or a bot must have had a clear line from where it left the gun.
    std::map<bool, int> hitsOnBots;
    for (double time = 0; game.state()["phase"] == kPlaying && time < 500; time += 1) {
        game.step(1);
        const Json struck = game.send({{"do", "hits"}});
        EXPECT_EQ(struck["lost"], 0);
        for (const Json& hit : struck["hits"]) {
            ++hitsOnBots[hit["victim"].get<std::string>().starts_with("Agents/")];
            EXPECT_TRUE(hit["wall"].is_null()) << hit["shooter"] << " hit " << hit["victim"] << " through "
                                               << hit["wall"] << " from " << hit["from"] << " to " << hit["to"];
        }
        std::map<std::string, int> seen;
        for (const Json& bot : game.find("Agents/*")) {
            if (!bot["active"] || !bot.contains("shots")) continue;
            const std::string key = bot["path"].get<std::string>() + '#' + std::to_string(seen[bot["path"]]++);
            const Json& place = bot["position"];
            const int shots = bot["shots"];
            Life* life = lives.contains(key) ? &lives[key] : nullptr;
            if (life && (shots < life->shots || distance(place, life->busyPlace) > 12)) {
                ended[key].push_back(*life);
                life = nullptr;
            }
            if (!life) {
                life = &(lives[key] = {place, 0, shots, time, place, shots, 0});
            }
            life->farthest = std::max(life->farthest, distance(place, life->start));
            life->shots = shots;
            if (distance(place, life->busyPlace) > 1 || shots > life->busyShots) {
                life->busySince = time;
                life->busyPlace = place;
                life->busyShots = shots;
            }
            life->longestIdle = std::max(life->longestIdle, time - life->busySince);
        }
    }

    // The idle player may never be found: on some maps the fighting stays away from his spawn.
    EXPECT_GT(hitsOnBots[true], 0);
    testing::Test::RecordProperty("hitsOnBots", hitsOnBots[true]);
    testing::Test::RecordProperty("hitsOnThePlayer", hitsOnBots[false]);
    const Json battle = game.state()["battle"];
    EXPECT_GT(battle["teamSocre"][0], 0);
    EXPECT_GT(battle["teamSocre"][1], 0);
    std::map<std::string, std::pair<double, int>> byBot;
    for (auto& [key, life] : lives) ended[key].push_back(life);
    for (const auto& [key, bot] : ended) {
        double farthest = 0;
        int shots = 0;
        for (const Life& life : bot) {
            farthest = std::max(farthest, life.farthest);
            shots += life.shots;
            EXPECT_LT(life.longestIdle, 15) << key << " stood still without firing";
        }
        EXPECT_GT(farthest, 10) << key << " never went anywhere";
        EXPECT_GT(shots, 0) << key << " never fired";
    }

    EXPECT_EQ(game.state()["timeScale"], 0);
    game.click("BG/Style01/BtnOK");
    EXPECT_EQ(game.send({{"do", "store"}, {"key", "spMatches"}})["value"], 1);
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main"; }));
    EXPECT_EQ(game.state()["timeScale"], 1);
}

/// A bot's kill hands the view to a camera behind the killer a second later, outlines him, and the respawn gives the
/// player his own view back.
TEST(KillerCameraTest, ABotsKillShowsTheKillerUntilThePlayerRespawns) {
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
    game.send({{"do", "battle"}, {"scene", "Hangar"}, {"mode", kTeamDeathMatch}, {"bots", 6}, {"difficulty", kHard}});
    const auto health = [&] {
        const Json hero = game.state()["hero"];
        return hero.is_object() ? hero["health"].get<double>() : -1;
    };
    const auto outlined = [&] {
        return std::ranges::count_if(game.find("Agents/*"), [](const Json& bot) {
            return std::ranges::count(bot["components"], "Highlight") > 0;
        });
    };
    ASSERT_TRUE(game.stepUntil([&] { return health() > 0; }, 30));
    ASSERT_TRUE(game.stepUntil([&] { return health() == 0; }, 120)) << "never killed";
    EXPECT_FALSE(game.shows("Battle/TargetCamera"));

    game.step(1.1);
    EXPECT_TRUE(game.shows("Battle/TargetCamera"));
    EXPECT_EQ(outlined(), 1);
    ASSERT_TRUE(game.stepUntil([&] { return health() > 0; }, 30)) << "never respawned";
    game.step(0.1);
    EXPECT_FALSE(game.shows("Battle/TargetCamera"));
}

/// With automatic fire on, a phone's rifle fires by itself while the view rests on an enemy bot, and never on a
/// team-mate. On City the player's side is the Swat.
TEST(AutoFireTest, APhoneFiresByItselfAtAnEnemyInViewAndNeverAtATeamMate) {
    Play game{{"--offline", "--platform", "Mobile", "--seed", "4"}};
    game.send({{"do", "store"}, {"key", "AutoFire"}, {"value", 1}});
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
    game.send({{"do", "battle"}, {"scene", "City"}, {"mode", kTeamDeathMatch}, {"bots", 6}});
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying && game.state()["hero"].is_object(); }));
    game.step(1);
    game.send({{"do", "hold"}, {"path", "Agents/*"}});
    // Each bot of that side in turn, from 5 m to its west.
    const auto shotsAt = [&](const std::string& side) {
        const int before = game.state()["battle"]["shots"];
        int faced = 0;
        for (const Json& bot : game.find("Agents/*")) {
            if (bot["active"] != true || !bot["path"].get<std::string>().starts_with("Agents/" + side)) continue;
            const Json& at = bot["position"];
            game.send({{"do", "place"},
                       {"position", {at[0].get<double>() - 5, at[1], at[2]}},
                       {"lookAt", {at[0], at[1].get<double>() + 1.3, at[2]}}});
            game.step(0.5);
            ++faced;
        }
        EXPECT_GT(faced, 0) << side;
        return game.state()["battle"]["shots"].get<int>() - before;
    };
    EXPECT_EQ(shotsAt("Swat"), 0);
    EXPECT_GT(shotsAt("Terrorist"), 0);
}

// The way back runs through the game-over box, the advertisement and the shop's word that it was watched.
TEST(ZombieReviveTest, TheReviveButtonBringsTheDeadPlayerBackAfterTheAdvertisementAndTheNextDeathEndsTheGameAgain) {
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
    game.send({{"do", "battle"}, {"scene", "City"}, {"mode", kZombieMode}, {"difficulty", kHard}});
    const auto health = [&] {
        const Json hero = game.state()["hero"];
        return hero.is_object() ? hero["health"].get<double>() : -1;
    };
    const char* revive = "PopupMsgBoxView(Clone)/BG/Style03/BtnRevive";
    ASSERT_TRUE(game.stepUntil([&] { return health() > 0; }, 30));
    ASSERT_TRUE(game.stepUntil([&] { return health() == 0; }, 120)) << "the monsters never got him";
    ASSERT_TRUE(game.stepUntil([&] { return game.shows(revive); }, 10)) << "no game-over box";
    EXPECT_EQ(game.state()["phase"], kNotStarted);

    game.click(revive);
    ASSERT_TRUE(game.stepUntil([&] { return health() > 0; }, 10)) << "the advertisement brought nobody back";
    EXPECT_EQ(game.state()["phase"], kPlaying);
    EXPECT_FALSE(game.shows("PopupMsgBoxView(Clone)"));

    ASSERT_TRUE(game.stepUntil([&] { return health() == 0; }, 120));
    ASSERT_TRUE(game.stepUntil([&] { return game.shows(revive); }, 10)) << "the second death ended nothing";
    EXPECT_EQ(game.state()["battle"]["deaths"], 2);
}

// A whole game takes seconds without drawing, so every map plays whole games.
INSTANTIATE_TEST_SUITE_P(EveryMap, BattleTest, testing::ValuesIn(maps()),
                         [](const testing::TestParamInfo<std::string>& map) { return map.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BattleTest);

}  // namespace
}  // namespace qv
