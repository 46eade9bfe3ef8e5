#include <gtest/gtest.h>

#include "game/battle/ArmsRaceMgr.h"

namespace qv {
namespace {

TEST(ArmsRaceMgrTest, AKillCountTakesTheStepWhoseThresholdItHasReachedAndBeyondTheLastTheLast) {
    ArmsRaceMgr ladder;
    EXPECT_EQ(ladder.getArmsRacePoByKills(0), nullptr) << "an empty ladder";
    ladder.armsRaceList = {{1, 33, 0}, {2, 48, 2}, {3, 11, 4}};
    const struct {
        int kills;
        int step;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {40, 3}, {-1, 3}};
    for (const auto& [kills, step] : cases) EXPECT_EQ(ladder.getArmsRacePoByKills(kills)->id, step) << kills;

    // A ladder whose first step needs kills hands a count below it the last step.
    ladder.armsRaceList = {{1, 33, 1}, {2, 48, 3}};
    EXPECT_EQ(ladder.getArmsRacePoByKills(0)->id, 2);
    EXPECT_EQ(ladder.getArmsRacePoById(1)->weaponId, 33);
    EXPECT_EQ(ladder.getArmsRacePoById(3), nullptr);
}

}  // namespace
}  // namespace qv
