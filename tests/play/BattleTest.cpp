#include <map>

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

/// An offline phone that has reached the menu, idle from then on.
class BattleTest : public testing::Test {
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

TEST_F(BattleTest, AZombieGameOnAPhoneAtHardKeepsEighteenMonstersThatKillAPlayerWhoStandsStill) {
    enter({{"scene", "IndustrialPlant"}, {"mode", kZombieMode}, {"difficulty", kHard}});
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

TEST_F(BattleTest, EightyChosenMonstersAreEightyEightAtHard) {
    enter({{"scene", "IndustrialPlant"}, {"mode", kZombieMode}, {"difficulty", kHard}, {"enemies", 80}});
    EXPECT_EQ(game.find("MonsterRoot/*").size(), 88u);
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

double distance(const Json& a, const Json& b) {
    const double dx = a[0].get<double>() - b[0].get<double>(), dz = a[2].get<double>() - b[2].get<double>();
    return std::hypot(dx, dz);
}

TEST_F(BattleTest, InAWholeTeamDeathMatchWithAnIdlePlayerEveryBotTravelsAndFiresAndBothSidesScore) {
    enter({{"scene", "IndustrialPlant"}, {"mode", kTeamDeathMatch}});

    // A bot is known by its place in the list; a jump or a fresh gun starts a new life.
    std::map<std::string, Life> lives;
    std::map<std::string, std::vector<Life>> ended;
    for (double time = 0; game.state()["phase"] == kPlaying && time < 500; time += 1) {
        game.step(1);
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

}  // namespace
}  // namespace qv
