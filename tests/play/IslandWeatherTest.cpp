/*
 * Plays a battle on the island map once for each pairing of platform and graphics quality, and
 * checks the wind and the sea against what that pairing affords. Every case starts its own game
 * and stores the quality before stepping to the menu, so the battle is set up with it in place.
 * The objects are looked at only once play has begun.
 */
#include <gtest/gtest.h>

#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kTeamDeathMatch = 1;
constexpr int kPlaying = 1;

bool hasComponent(const Json& object, const std::string& name) {
    const Json& components = object["components"];
    return std::find(components.begin(), components.end(), name) != components.end();
}

TEST(IslandWeather, WhereTheBattleAffordsItTheWindBlowsAndTheSeaMirrorsTheIslandWhereTheSimpleSeaLay) {
    struct Case {
        const char* platform;
        int quality;
        bool affords;
    };
    for (const auto [platform, quality, affords] :
         {Case{"PC", 3, true}, Case{"Mobile", 3, true}, Case{"Mobile", 1, false}}) {
        SCOPED_TRACE(std::string(platform) + " at " + std::to_string(quality));
        Play game{{"--offline", "--platform", platform, "--seed", "3"}};
        game.send({{"do", "store"}, {"key", "GraphicsQuality"}, {"value", quality}});
        ASSERT_TRUE(
            game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
        game.send({{"do", "battle"}, {"scene", "TropicalIsland"}, {"mode", kTeamDeathMatch}, {"bots", 0}});
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));

        const Json wind = game.find("WindZone");
        // The wind zone must be found in every case, even where it is switched off; only its
        // active flag differs, on for PC at 3 and off for Mobile at 1.
        ASSERT_EQ(wind.size(), 1u);
        EXPECT_TRUE(hasComponent(wind[0], "WindZone"));
        EXPECT_EQ(wind[0]["active"], affords);

        const Json simple = game.find("Water_Simple");
        const Json mirror = game.find("TropicalIsland/Water");
        ASSERT_EQ(simple.size() + mirror.size(), 1u) << "one sea, simple or mirroring";
        if (!affords) {
            EXPECT_TRUE(simple[0]["active"]);
            continue;
        }
        // The two counts add up to 1, so one mirror also proves that the simple sea is gone.
        ASSERT_EQ(mirror.size(), 1u);
        EXPECT_TRUE(hasComponent(mirror[0], "PlanarReflection"));
        // The mirror lies in the level plane through the water's object, which must be the sea's surface.
        const Json surface = game.find("TropicalIsland/Water/Surface");
        ASSERT_EQ(surface.size(), 1u);
        // Both heights must lie between -0.301 and -0.299.
        for (const Json& place : {mirror[0]["position"], surface[0]["position"]}) {
            EXPECT_NEAR(place[0].get<double>(), 0, 1e-3);
            EXPECT_NEAR(place[1].get<double>(), -0.3, 1e-3);
            EXPECT_NEAR(place[2].get<double>(), 0, 1e-3);
        }
    }
}

}  // namespace
}  // namespace qv
