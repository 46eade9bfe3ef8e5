/*
 * Drives the one shared BattleMgr instance through scoring, resets, jump timing and titles, and
 * through the aim assist that turns the main camera. That instance outlives a test, so the fixture
 * puts the fields its cases depend on into a known state, listens for score messages through its
 * own board, and undoes the listening and the global settings at the end. The aim assist case
 * stands on the plain engine fixture instead and builds a small scene of camera, look pad and
 * bots.
 */
#include "game/battle/BattleMgr.h"

#include "engine/core/Time.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/message/MsgType.h"
#include "game/foundation/ui/LocalizationText.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

// Counts score announcements and ignores their sender and arguments, so a test can tell a silent
// refusal from an announced change.
struct ScoreBoard : Tracked {
    void hear(MsgSender, const MsgArgs*) { ++heard; }
    int heard = 0;
};

class BattleMgrTest : public EngineTest {
protected:
    BattleMgrTest() {
        battle.selectGameMode = GameModeType::TeamDeathMatch;
        battle.teamSocre = {};
        battle.jumpTimeList.clear();
        battle.jumpTime = 0;
        battle.averageJumpTime = 0;
        MessagerMgr::getInstance().addMessageLister(&board, MsgType::REF_TEAM_SCORE, {&board, &ScoreBoard::hear});
        step();
    }

    ~BattleMgrTest() override {
        // The registration holds the address of a member of this fixture, so it has to go before
        // the board is destroyed.
        MessagerMgr::getInstance().delMessageLister(&board, MsgType::REF_TEAM_SCORE, {&board, &ScoreBoard::hear});
        battle.selectGameMode = GameModeType::TeamDeathMatch;
        qx_Gameplay::IsMultiplayer = false;
        // The titles test points this at a ScenePo on its own stack, which is gone by the time
        // this destructor runs.
        SceneController::currScenePo = nullptr;
    }

    /// A jump of that many seconds in the air.
    void land(float airSeconds) {
        // The take-off is stamped by hand, then the clock moves on, so the landing check sees the
        // difference as air time.
        battle.jumpTime = static_cast<float>(Time::now());
        stepSeconds(airSeconds);
        battle.checkJumpFallTime();
    }

    BattleMgr& battle = BattleMgr::getInstance();
    ScoreBoard board;
};

using AimAssistTest = EngineTest;

/// A camera at the origin that looks along +z at bots whose aim points, a metre above their feet, lie 10 m ahead.
TEST_F(AimAssistTest, TheCameraTurnsATenthTowardsTheEnemyNearestItsSightAndTheLookPadMakesWay) {
    Main::platform = PlatformType::Mobile;
    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    battle.targetScript = build("{components: [TargetScript: {myTeamID: 1}]}").require<Vireon::TargetScript>();
    const SceneObject& eye = build("{tag: MainCamera, components: [Camera]}");
    const SceneObject& pad = build("{name: LookPad}");
    // With feet at y = -1 the aim points lie at eye height, so only x sets the angle off the line
    // of sight. Friend is dead centre yet shares team 1 with the player, which leaves Nearest, at
    // 0.3 m over 10 m or about 1.7 degrees, as the target; a tenth of that is about 0.17 degrees.
    SceneObject& agents = build(R"(
name: Agents
children:
  - {name: Friend, position: [0, -1, 10], components: [TargetScript: {myTeamID: 1}]}
  - {name: Wide, position: [1.5, -1, 10], components: [TargetScript: {myTeamID: 2}]}
  - {name: Near, position: [0.6, -1, 10], components: [TargetScript: {myTeamID: 2}]}
  - {name: Nearest, position: [0.3, -1, 10], components: [TargetScript: {myTeamID: 2}]}
)");
    battle.agents = &agents;
    step();
    BattleMgr& state = BattleMgr::getInstance();

    state.aimAssist();
    EXPECT_TRUE(state.startAimAssist);
    EXPECT_FALSE(pad.activeSelf());
    EXPECT_NEAR(angleBetween(kForward, eye.forward()), 0.1f * angleBetween(kForward, {0.3f, 0, 10}), 0.01f);
    // The angle above has no sign, so this rules out an equal turn to the wrong side.
    EXPECT_GT(eye.forward().x, 0) << "towards the nearest";

    agents.child("Near").destroy();
    agents.child("Nearest").destroy();
    step();
    state.aimAssist();
    EXPECT_FALSE(state.startAimAssist) << "a friend, and an enemy a metre and a half off the line of sight";
    EXPECT_TRUE(pad.activeSelf());
}

TEST_F(BattleMgrTest, OnlyTheTwoSidesScoreAndEachScoreIsAnnounced) {
    struct Case {
        int team;
        int score;
        std::array<int, 2> after;
        int heard;
    };
    // The cases run on one board without a reset, so scores and announcements add up: teams 2 and
    // -1 change nothing and stay silent, -1 point for team 1 gives {0, -1}, then 3 for team 0
    // gives {3, -1}. No frame passes before the count is read, so the message must arrive within
    // the call.
    const Case cases[] = {{2, 5, {0, 0}, 0}, {-1, 5, {0, 0}, 0}, {1, -1, {0, -1}, 1}, {0, 3, {3, -1}, 2}};
    for (const auto& [team, score, after, heard] : cases) {
        battle.addTeamScore(team, score);
        EXPECT_EQ(battle.teamSocre, after) << team;
        EXPECT_EQ(board.heard, heard) << team;
    }
}

TEST_F(BattleMgrTest, ABattleStartsItsCountersAndClockAfreshButKeepsTheAirTimes) {
    for (const auto& [mode, clock] :
         {std::pair{GameModeType::ZombieMode, 1.f}, std::pair{GameModeType::Knives, 480.f}}) {
        battle.selectGameMode = mode;
        // Neither expected clock value, so a length left untouched would show.
        battle.gameLength = 37;
        battle.kills = battle.deaths = battle.hits = battle.shots = 4;
        battle.teamSocre = {2, 3};
        battle.revengeDic["Alex"] = 1;
        battle.jumpTimeList = {0.5f};
        // Differs from the mean of the list, 0.5, so a recalculation during the reset would show
        // too.
        battle.averageJumpTime = 0.7f;
        battle.reset();
        EXPECT_FLOAT_EQ(battle.gameLength, clock);
        EXPECT_EQ(battle.kills + battle.deaths + battle.hits + battle.shots, 0);
        EXPECT_EQ(battle.teamSocre, (std::array{0, 0}));
        EXPECT_TRUE(battle.revengeDic.empty());
        EXPECT_EQ(battle.jumpTimeList.size(), 1u);
        EXPECT_FLOAT_EQ(battle.averageJumpTime, 0.7f);
    }
}

TEST_F(BattleMgrTest, TheAirTimeIsTheMeanOfTheLastThreeJumpsFromTheFourthLandingOn) {
    const struct {
        float air;
        // The mean stays 0 through the third landing. The fourth gives (2 + 3 + 0.5) / 3 = 11/6,
        // the first jump having dropped out, and the fifth (3 + 0.5 + 1.5) / 3 = 5/3.
        float mean;
    } landings[] = {{1, 0}, {2, 0}, {3, 0}, {0.5f, 11 / 6.f}, {1.5f, 5 / 3.f}};
    for (const auto& [air, mean] : landings) {
        land(air);
        EXPECT_NEAR(battle.averageJumpTime, mean, 0.02f) << air;
    }
    EXPECT_EQ(battle.jumpTimeList.size(), 3u);
    // A landing without a jump, such as off a ledge, counts for nothing.
    stepSeconds(2);
    // The previous landing must have used up its take-off stamp: read again, it would count as 3.5
    // s and lift the mean to 5.5 / 3.
    battle.checkJumpFallTime();
    EXPECT_NEAR(battle.averageJumpTime, 5 / 3.f, 0.02f);
    EXPECT_EQ(battle.jumpTimeList.size(), 3u);
}

TEST_F(BattleMgrTest, TeamTitlesComeFromTheMapsSidesOnlineAndModeNamesFromTheirKeys) {
    ScenePo scene;
    SceneController::currScenePo = &scene;
    qx_Gameplay::IsMultiplayer = true;
    struct Case {
        GameModeType mode;
        std::string sides, team, title;
    };
    // Red takes the name before the bar and Blue the one after it. PistolMatch gives Blue its own
    // title whatever the map says, while an unknown team or sides without a bar give an empty one.
    for (const auto& [mode, sides, team, title] : {
             Case{GameModeType::TeamDeathMatch, "Mercenaries|Marines", "Red", "Mercenaries"},
             Case{GameModeType::TeamDeathMatch, "Mercenaries|Marines", "Blue", "Marines"},
             Case{GameModeType::PistolMatch, "Mercenaries|Marines", "Blue", "Swat"},
             Case{GameModeType::TeamDeathMatch, "Mercenaries|Marines", "Green", ""},
             Case{GameModeType::TeamDeathMatch, "Mercenaries", "Red", ""},
         }) {
        battle.selectGameMode = mode;
        scene.playerPrefab = sides;
        EXPECT_EQ(battle.getTeamNameTitle(team), title.empty() ? "" : LocalizationText::GetText(title)) << team;
    }
    qx_Gameplay::IsMultiplayer = false;
    EXPECT_EQ(battle.getTeamNameTitle("Red"), "") << "offline";

    EXPECT_EQ(BattleMgr::getGameModeStr(GameModeType::TeamMatch), LocalizationText::GetText("TeamMatch"));
    for (const GameModeType none : {GameModeType::None, GameModeType::ZombieMode}) {
        EXPECT_EQ(BattleMgr::getGameModeStr(none), "") << static_cast<int>(none);
    }
}

}  // namespace
}  // namespace qv
