#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kTeamDeathMatch = 1;
constexpr int kZombieMode = 7;
constexpr int kPlaying = 1;
/// Health as the driver reports it: a full bar.
constexpr double kFullHealth = 10;

/// An offline desktop in a battle, played with the keyboard and the mouse.
class Desktop {
public:
    explicit Desktop(int seed = 5)
        : game({"--offline", "--platform", "PC", "--store", "Steam", "--seed", std::to_string(seed)}) {}

    void enter(const std::string& scene, int mode) {
        ASSERT_TRUE(
            game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
        game.send({{"do", "battle"}, {"scene", scene}, {"mode", mode}, {"bots", 0}});
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
        game.step(1);
    }

    /// Holds a key or a mouse button for that long.
    void press(const std::string& key, double seconds = 0.1) {
        game.key(key, true);
        game.step(seconds);
        game.key(key, false);
        game.step(0.1);
    }
    void button(int which, double seconds) {
        game.send({{"do", "mouse"}, {"button", which}, {"down", true}});
        game.step(seconds);
        game.send({{"do", "mouse"}, {"button", which}, {"down", false}});
        game.step(0.1);
    }

    Json hero() { return game.state()["hero"]; }
    bool alive() {
        const Json now = hero();
        return !now.is_null() && now["health"].get<double>() > 0;
    }

    Play game;
};

bool mapsMade() {
    return content::find("Prefab/Model/Figure/Swat", ".yaml").has_value();
}

TEST(ArmsPlayTest, ARifleOfThirtySpawnsWithSevenMagazinesSpareAndTwentyOneAgainstZombies) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    const struct {
        int mode;
        int reserve;
    } cases[] = {{kTeamDeathMatch, 210}, {kZombieMode, 630}};
    for (const auto& [mode, reserve] : cases) {
        Desktop desktop;
        desktop.enter("IndustrialPlant", mode);
        const Json hero = desktop.hero();
        EXPECT_EQ(hero["weapon"], "M4") << mode;
        EXPECT_EQ(hero["ammo"], 30) << mode;
        EXPECT_EQ(hero["reserve"], reserve) << mode;
    }
}

TEST(ArmsPlayTest, OnADesktopTheLeftButtonFiresAtTheRifleRateAndRReloadsFromTheReserve) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop;
    desktop.enter("IndustrialPlant", kTeamDeathMatch);

    // A shot every tenth of a second, the first at once.
    desktop.button(1, 0.95);
    const int left = desktop.hero()["ammo"];
    EXPECT_GE(left, 19);
    EXPECT_LE(left, 21);
    desktop.press("R");
    desktop.game.step(3);
    Json hero = desktop.hero();
    EXPECT_EQ(hero["ammo"], 30);
    EXPECT_EQ(hero["reserve"], 210 - (30 - left));

    // The other slots of the loadout, each with its own magazine; a knife has none.
    desktop.press("2");
    desktop.game.step(1.5);
    hero = desktop.hero();
    EXPECT_EQ(hero["weapon"], "Pistol");
    EXPECT_EQ(hero["ammo"], 15);
    EXPECT_EQ(hero["reserve"], 105);
    desktop.button(1, 0.1);
    EXPECT_EQ(desktop.hero()["ammo"], 14);
    desktop.press("3");
    desktop.game.step(1.5);
    EXPECT_EQ(desktop.hero()["weapon"], "Knife");
    desktop.press("4");
    desktop.game.step(1.5);
    EXPECT_EQ(desktop.hero()["weapon"], "Grenade");
    EXPECT_EQ(desktop.hero()["ammo"], 1);
}

TEST(ArmsPlayTest, AFallOfSixMetresIsHarmlessAndOneOfTwentyKills) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    const struct {
        double height;
        bool survives;
    } cases[] = {{6, true}, {20, false}};
    for (const auto& [height, survives] : cases) {
        Desktop desktop;
        desktop.enter("IndustrialPlant", kTeamDeathMatch);
        const Json ground = desktop.hero()["position"];
        desktop.game.send(
            {{"do", "place"}, {"position", {ground[0].get<double>(), ground[1].get<double>() + height, ground[2]}}});
        desktop.game.step(4);
        const double health = desktop.hero()["health"];
        if (survives) {
            EXPECT_EQ(health, kFullHealth) << height;
        } else {
            EXPECT_EQ(health, 0) << height;
        }
    }
}

double flatDistance(const Json& a, const Json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

/// Two minutes on each of five maps: running, jumping at every third second and turning at random, and turning
/// about when a wall holds the player up, as a player would.
TEST(ArmsPlayTest, APlayerWhoRunsAndJumpsAtWallsForTenMinutesNeverLeavesTheMapNorSticks) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    for (const char* scene : {"IndustrialPlant", "City", "Dust2", "ParkingLot", "MilitaryBase"}) {
        Desktop desktop;
        desktop.enter(scene, kTeamDeathMatch);
        if (testing::Test::HasFatalFailure()) return;
        Play& game = desktop.game;
        std::mt19937 turns(7);
        game.key("W", true);
        game.key("Left Shift", true);

        Json last;
        double stillFor = 0;
        double longestStill = 0;
        for (int second = 0; second < 120 && game.state()["phase"] == kPlaying; ++second) {
            if (second % 2 == 0) {
                game.send({{"do", "mouse"}, {"dx", std::uniform_int_distribution(-400, 400)(turns)}, {"dy", 0}});
            }
            if (second % 3 == 0) game.key("Space", true);
            game.step(0.5);
            game.key("Space", false);
            game.step(0.5);

            const Json hero = desktop.hero();
            if (hero.is_null() || hero["health"].get<double>() <= 0) {
                last = nullptr;
                stillFor = 0;
                continue;
            }
            const Json place = hero["position"];
            EXPECT_GT(place[1].get<double>(), -2) << scene << " at " << place.dump();
            EXPECT_LT(std::abs(place[0].get<double>()), 60) << scene << " at " << place.dump();
            EXPECT_LT(std::abs(place[2].get<double>()), 60) << scene << " at " << place.dump();
            if (!last.is_null() && flatDistance(place, last) < 0.5) {
                stillFor += 1;
                game.send({{"do", "mouse"}, {"dx", 900}, {"dy", 0}});
            } else {
                stillFor = 0;
            }
            longestStill = std::max(longestStill, stillFor);
            last = place;
        }
        EXPECT_LT(longestStill, 6) << scene << ": the player stuck";
    }
}

}  // namespace
}  // namespace qv
