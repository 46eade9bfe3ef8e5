/*
 * Builds small scenes from text, each with a qx_DMTeamManager, and checks the team list, the
 * teams' player types and the scores. A team number is a place in the list, where 0 is the
 * "NoTeam" entry that stands ahead of the configured teams. The tests set team and frags on the
 * players themselves, then call RefreshTeams before they read a total through scoreOf.
 */
#include <fmt/format.h>

#include "game/match/qx_DMPlayerStats.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using TeamsTest = EngineTest;

TEST_F(TeamsTest, TheListStartsWithNoTeamAndAnswersForNumbersOutsideIt) {
    build(R"(components: [qx_DMTeamManager: {teams: [{name: A, color: "#ff0000"}, {name: B, color: "#0000ff"}]}])");
    ASSERT_TRUE(qx_MPTeamManager::Exists());
    // Two teams are configured and three counted: "NoTeam" takes number 0, which makes A number 1
    // and B number 2.
    EXPECT_EQ(qx_MPTeamManager::TeamCount(), 3);
    // 3 is the first number past the end and -1 the first below the start; both give an empty name
    // instead of failing.
    const std::pair<int, const char*> names[] = {{0, "NoTeam"}, {1, "A"}, {2, "B"}, {3, ""}, {5, ""}, {-1, ""}};
    for (const auto& [number, name] : names) EXPECT_EQ(qx_MPTeamManager::GetTeamName(number), name) << number;
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(1), Color::hex(0xff0000));
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(5), kWhite);
    // "NoTeam" is white like a number outside the list, so the colour alone can't tell the two
    // apart.
    EXPECT_EQ(qx_MPTeamManager::GetTeamColor(0), kWhite);

    const qx_MPTeamManager& manager = *qx_MPTeamManager::Instance();
    for (const int number : {0, -1}) {
        EXPECT_EQ(manager.GetTeamPlayerType(number), qx_MPPlayerSpawner::GetDefaultPlayerType()) << number;
    }
    // Every team is a deathmatch team, "NoTeam" included, and counts nothing without players.
    manager.Instance()->RefreshTeams();
    // The cast gives null for a null pointer too, so a team that is absent fails here as well as
    // one of another type.
    for (int number = 0; number < 3; ++number) {
        EXPECT_NE(dynamic_cast<const qx_DMTeam*>(qx_MPTeamManager::GetTeam(number)), nullptr);
        EXPECT_EQ(qx_DMTeamManager::scoreOf(number), 0);
    }
    // The flag is static and outlives the test, hence the reset two lines below.
    qx_Gameplay::IsMultiplayer = true;
    EXPECT_EQ(qx_MPTeamManager::GetTeam(2)->Number(), 2);
    qx_Gameplay::IsMultiplayer = false;
}

TEST_F(TeamsTest, WithNobodyPlayingANewcomerJoinsAnyRealTeam) {
    build(R"(components: [qx_DMTeamManager: {teams: [{name: A}, {name: B}]}])");
    std::set<int> chosen;
    // If both teams are equally likely, 200 draws miss one of them with a chance of about 2 in
    // 2^200. A single draw of 0 would also fail, as the set would then hold three numbers.
    for (int draw = 0; draw < 200; ++draw) chosen.insert(qx_MPTeamManager::Instance()->GetSmallestTeam());
    EXPECT_EQ(chosen, (std::set<int>{1, 2}));
}

/// The manager wakes before the spawner that holds the player types, as in a match's components.
TEST_F(TeamsTest, TeamsTakeTheirPlayerTypesOnceTheSpawnerIsThereAndTheMissingOnesTheDefault) {
    writeContent("Prefab/Test/TeamRig.yaml",
                 "{name: Rig, children: [{name: Body, components: [qx_PlayerEventHandler]}]}");
    writeContent("Prefab/Test/TeamLocalRig.yaml",
                 "{name: LocalRig, children: [{name: Body, components: [qx_PlayerEventHandler]}]}");
    build(R"(
components:
  - qx_DMTeamManager: {teams: [{name: A, playerType: Rival}, {name: B}]}
  - qx_MPPlayerSpawner:
      AvailablePlayerTypes:
        - {name: Soldier, LocalPrefab: Prefab/Test/TeamLocalRig, RemotePrefab: Prefab/Test/TeamRig}
        - {name: Rival, LocalPrefab: Prefab/Test/TeamLocalRig, RemotePrefab: Prefab/Test/TeamRig}
)");
    // The types are asked for only after a frame, by when the spawner listed behind the manager is
    // there.
    step();
    const qx_MPTeamManager& manager = *qx_MPTeamManager::Instance();
    // Team 2 names no type and gets "Soldier", the first one available, as do 0 and -1. Team 1
    // asks for the second, so its answer can't be the default by chance.
    const std::pair<int, const char*> types[] = {{0, "Soldier"}, {1, "Rival"}, {2, "Soldier"}, {-1, "Soldier"}};
    for (const auto& [number, type] : types) EXPECT_EQ(manager.GetTeamPlayerTypeName(number), type) << number;
}

/// Players with frags 3 and 4 in team 1 and 5 in team 2; a newcomer goes to the smaller team, the later of equals.
TEST_F(TeamsTest, ScoresSumTheFragsOfEachTeamAndANewcomerJoinsTheSmallerTeam) {
    build(R"(components: [qx_DMTeamManager: {teams: [{name: A}, {name: B}]}])");
    std::vector<qx_MPNetworkPlayer*> players;
    // The view ids follow from the number of players so far: 1001, 2001, 3001. Doubled braces are
    // fmt's way to write a single one.
    const auto join = [&](int team, int frags) {
        SceneObject& rig =
            build(fmt::format("{{components: [NetworkView: {{id: {}}}, qx_MPRemotePlayer, qx_DMPlayerStats], children: "
                              "[{{name: Body, components: [qx_PlayerEventHandler]}}]}}",
                              1001 + 1000 * static_cast<int>(players.size())));
        auto& player = rig.require<qx_MPRemotePlayer>();
        player.TeamNumber = team;
        // A cast to a reference throws if the stats are of another type, so a wrong component
        // can't pass unnoticed.
        dynamic_cast<qx_DMPlayerStats&>(*player.Stats()).Frags = frags;
        players.push_back(&player);
    };
    qx_MPTeamManager& manager = *qx_MPTeamManager::Instance();
    join(1, 3);
    join(2, 5);
    EXPECT_EQ(manager.GetSmallestTeam(), 2) << "one each: the later team";
    // Size means players, not frags: team 2 was chosen above with 5 frags against 3, and now has
    // one player against two.
    join(1, 4);
    EXPECT_EQ(manager.GetSmallestTeam(), 2);
    EXPECT_EQ(players[1]->Team(), qx_MPTeamManager::GetTeam(2)) << "a player's team is the one of its number";
    manager.RefreshTeams();
    EXPECT_EQ(qx_DMTeamManager::scoreOf(1), 7);
    EXPECT_EQ(qx_DMTeamManager::scoreOf(2), 5);
    // players[1] is the only one in team 2. The refresh works the sum out afresh: 9, not 5 + 9.
    dynamic_cast<qx_DMPlayerStats&>(*players[1]->Stats()).Frags = 9;
    manager.RefreshTeams();
    EXPECT_EQ(qx_DMTeamManager::scoreOf(2), 9);
}

}  // namespace
}  // namespace qv
