#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/support/AccountServer.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

/// Game seconds on each build; QUORVANE_WANDER_SECONDS asks for more, as for the hour of a long run.
double span() {
    const char* asked = std::getenv("QUORVANE_WANDER_SECONDS");
    return asked ? std::atof(asked) : 600;
}

/// An offline game of one build, which begins at the start as a player's does.
std::vector<std::string> offline(const std::string& build, int seed) {
    return {"--settings", (content::programFolder() / "settings" / (build + ".yaml")).string(), "--offline", "--seed",
            std::to_string(seed)};
}

Json wander(Play& game, double seconds, int seed, bool paced = false) {
    return game.send({{"do", "wander"}, {"seconds", seconds}, {"seed", seed}, {"paced", paced}});
}

class RandomPlayTest : public testing::TestWithParam<std::string> {};

/// Play's end also fails the test on a logged error and on a sanitizer's report, which ends the game unsoundly.
TEST_P(RandomPlayTest, ARandomPlayerGoesThroughMenusAndBattlesAndLeavesThemWithoutAFault) {
    constexpr int kSeed = 11;
    Play game{offline(GetParam(), kSeed)};
    const Json report = wander(game, span(), kSeed);

    EXPECT_EQ(report["faults"], Json::array());
    EXPECT_GE(report["seconds"].get<double>(), span());
    EXPECT_GE(report["battles"], 2) << report.dump();
    int planned = 0;
    for (const auto& [moment, count] : report["left"].items()) planned += moment == "anyhow" ? 0 : count.get<int>();
    EXPECT_GE(planned, 1) << "no battle was left at a planned moment: " << report.dump();
    // Whatever it did, the game it leaves is at the menu or in a battle, and answers.
    EXPECT_FALSE(game.state()["scene"].get<std::string>().empty());
}

INSTANTIATE_TEST_SUITE_P(EachBuild, RandomPlayTest, testing::Values("desktop", "phone"));

TEST(RandomPlayTest, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    constexpr double kSeconds = 60;
    const auto digest = [&](int seed) {
        Play game{offline("phone", 5)};
        return wander(game, kSeconds, seed)["digest"].get<std::string>();
    };
    const std::string first = digest(3);
    EXPECT_EQ(digest(3), first);
    EXPECT_NE(digest(4), first);
}

/// Online the game keeps to the wall clock, as the servers do, so this run is shorter and its play not repeatable.
TEST(RandomPlayTest, WithBothServersARandomPlayerGoesOnlineWithoutAFault) {
    constexpr int kSeed = 17;
    constexpr double kSeconds = 150;
    AccountServer accounts;
    ScratchFolder roomData;
    Process rooms("quorvane-rooms", {"--data-dir", roomData.path().string(), "--listen", "127.0.0.1:0"},
                  roomData.path() / "server.log");
    std::vector<std::string> options = offline("desktop", kSeed);
    std::erase(options, "--offline");
    options.insert(options.end(), {"--accounts", accounts.url(), "--certificate", accounts.certificate().string(),
                                   "--rooms", rooms.awaitListening()});
    Play game{options};

    const Json report = wander(game, kSeconds, kSeed, /*paced=*/true);
    EXPECT_EQ(report["faults"], Json::array());
    EXPECT_GE(report["battles"], 1) << report.dump();
}

}  // namespace
}  // namespace qv
