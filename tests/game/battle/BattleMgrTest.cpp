#include "game/battle/BattleMgr.h"

#include "engine/core/Time.h"
#include "game/battle/SceneController.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/message/MsgType.h"
#include "game/foundation/ui/LocalizationText.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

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
        MessagerMgr::getInstance().delMessageLister(&board, MsgType::REF_TEAM_SCORE, {&board, &ScoreBoard::hear});
        battle.selectGameMode = GameModeType::TeamDeathMatch;
        qx_Gameplay::IsMultiplayer = false;
        SceneController::currScenePo = nullptr;
    }

    /// A jump of that many seconds in the air.
    void land(float airSeconds) {
        battle.jumpTime = static_cast<float>(Time::now());
        stepSeconds(airSeconds);
        battle.checkJumpFallTime();
    }

    BattleMgr& battle = BattleMgr::getInstance();
    ScoreBoard board;
};

TEST_F(BattleMgrTest, OnlyTheTwoSidesScoreAndEachScoreIsAnnounced) {
    struct Case {
        int team;
        int score;
        std::array<int, 2> after;
        int heard;
    };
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
        battle.gameLength = 37;
        battle.kills = battle.deaths = battle.hits = battle.shots = 4;
        battle.teamSocre = {2, 3};
        battle.revengeDic["Alex"] = 1;
        battle.jumpTimeList = {0.5f};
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
        float mean;
    } landings[] = {{1, 0}, {2, 0}, {3, 0}, {0.5f, 11 / 6.f}, {1.5f, 5 / 3.f}};
    for (const auto& [air, mean] : landings) {
        land(air);
        EXPECT_NEAR(battle.averageJumpTime, mean, 0.02f) << air;
    }
    EXPECT_EQ(battle.jumpTimeList.size(), 3u);
    // A landing without a jump, such as off a ledge, counts for nothing.
    stepSeconds(2);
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
