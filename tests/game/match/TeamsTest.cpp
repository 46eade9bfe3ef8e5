#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using TeamsTest = EngineTest;

TEST_F(TeamsTest, TheListStartsWithNoTeamAndAnswersForNumbersOutsideIt) {
    build(R"(components: [qx_DMTeamManager: {teams: [{name: A, color: "#ff0000"}, {name: B, color: "#0000ff"}]}])");
    ASSERT_TRUE(qx_MPTeamManager::Exists());
    EXPECT_EQ(qx_MPTeamManager::TeamCount(), 3);
    const std::pair<int, const char*> names[] = {{0, "NoTeam"}, {1, "A"}, {2, "B"}, {3, ""}, {5, ""}, {-1, ""}};
    for (const auto& [number, name] : names) EXPECT_EQ(qx_MPTeamManager::GetTeamName(number), name) << number;
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(1), Color::hex(0xff0000));
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(5), kWhite);
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(0), kWhite);

    const qx_MPTeamManager& manager = *qx_MPTeamManager::Instance();
    for (const int number : {0, -1}) {
        EXPECT_EQ(manager.GetTeamPlayerType(number), qx_MPPlayerSpawner::GetDefaultPlayerType()) << number;
    }
    // Every team is a deathmatch team, "NoTeam" included, and counts nothing without players.
    manager.Instance()->RefreshTeams();
    for (int number = 0; number < 3; ++number) {
        EXPECT_NE(dynamic_cast<const qx_DMTeam*>(qx_MPTeamManager::GetTeam(number)), nullptr);
        EXPECT_EQ(qx_DMTeamManager::scoreOf(number), 0);
    }
    qx_Gameplay::IsMultiplayer = true;
    EXPECT_EQ(qx_MPTeamManager::GetTeam(2)->Number(), 2);
}

TEST_F(TeamsTest, WithNobodyPlayingANewcomerJoinsAnyRealTeam) {
    build(R"(components: [qx_DMTeamManager: {teams: [{name: A}, {name: B}]}])");
    std::set<int> chosen;
    for (int draw = 0; draw < 200; ++draw) chosen.insert(qx_MPTeamManager::Instance()->GetSmallestTeam());
    EXPECT_EQ(chosen, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace qv
