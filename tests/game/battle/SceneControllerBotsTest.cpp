/*
 * Checks how many waiting bots addBots wakes on each team, the row each one gets in botDataList,
 * and how a starting SceneController settles the bot room flag. The fixture supplies the player's
 * name and level and eight sleeping agents. Each case puts its mode into the shared BattleMgr
 * before the controller acts, since both the split and the flag follow from it.
 */
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using Vireon::TargetScript;

/// Four bots of each team wait in the scene, one of them named like the player.
class SceneControllerBotsTest : public EngineTest {
protected:
    SceneControllerBotsTest() {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.playerDataVo->name = "Rook";
        data.playerDataVo->lv = 3;
        data.settingVo = std::make_unique<SettingVo>();
    }

    SceneObject& addAgents() {
        std::string children;
        for (int i = 1; i <= 8; ++i) {
            const std::string name = i == 5 ? "Rook" : "电脑玩家" + std::to_string(i);
            // Doubled braces come out of fmt::format as single ones: i = 5 gives {myTeamID: 2,
            // roleName: Rook}, a bot that clashes with the player's name.
            children +=
                fmt::format("  - {{active: false, components: [TargetScript: {{myTeamID: {}, roleName: {}}}]}}\n",
                            i <= 4 ? 1 : 2, name);
        }
        return build("name: Agents\nchildren:\n" + children);
    }

    static int active(const SceneObject& agents, int team) {
        return static_cast<int>(std::ranges::count_if(agents.children(), [team](const SceneObject* bot) {
            return bot->activeSelf() && bot->require<TargetScript>().myTeamID == team;
        }));
    }

    // Built before the constructor's body fills in the player data, and disabled so that the
    // test's own calls drive it.
    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
};

TEST_F(SceneControllerBotsTest, WakesOneBotMoreForTheSecondTeamAndGivesEachARowOfItsOwn) {
    struct Case {
        GameModeType mode;
        int botNum, team1, team2;
    };
    // Five bots split into 2 and 3, a single one goes to the second team, and twelve stop at the
    // four that each team has. In FreeForAll the second team keeps its 3 of five while the first
    // sleeps.
    for (const auto [mode, botNum, team1, team2] :
         {Case{GameModeType::TeamDeathMatch, 5, 2, 3}, Case{GameModeType::TeamDeathMatch, 1, 0, 1},
          Case{GameModeType::TeamDeathMatch, 12, 4, 4}, Case{GameModeType::FreeForAll, 5, 0, 3}}) {
        SCOPED_TRACE(botNum);
        BattleMgr::getInstance().selectGameMode = mode;
        SceneObject& agents = addAgents();
        battle.addBots(&agents, botNum);

        EXPECT_EQ(active(agents, 1), team1);
        EXPECT_EQ(active(agents, 2), team2);
        // One controller serves all four cases, so after the 9 rows for twelve bots the last case
        // must come down to 1 + 0 + 3 = 4. A bot still called Rook would share the player's key
        // and leave the count one short.
        ASSERT_EQ(battle.botDataList.size(), 1u + team1 + team2);
        EXPECT_EQ(battle.botDataList.at("Rook").int5, 3);
        EXPECT_EQ(battle.botDataList.at("Rook").str1, "Rook");
        for (const TargetScript* bot : agents.getAllInChildren<TargetScript>()) {
            const IdNumberVo& row = battle.botDataList.at(bot->roleName);
            EXPECT_EQ(row.int1, bot->myTeamID);
            EXPECT_EQ(row.str1, bot->roleNameReal);
            EXPECT_NE(bot->roleName, "Rook") << "the player's row is his own";
        }
        agents.destroyNow();
    }
}

/// A single-player battle decides for itself whether it is a bot room, whatever an online match that never reached its
/// level left behind.
TEST_F(SceneControllerBotsTest, AnOfflineBattleIsABotRoomUnlessItIsAZombieGame) {
    struct Case {
        GameModeType mode;
        bool leftOver, botRoom;
    };
    // Each flag starts as the opposite of what is expected, so a controller that left it untouched
    // would fail.
    for (const auto [mode, leftOver, botRoom] :
         {Case{GameModeType::ZombieMode, true, false}, Case{GameModeType::TeamDeathMatch, false, true},
          Case{GameModeType::FreeForAll, false, true}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        BattleMgr::getInstance().selectGameMode = mode;
        BattleMgr::getInstance().isBotRoom = leftOver;
        SceneObject& started = build("components: [SceneController]");
        step();
        EXPECT_EQ(BattleMgr::getInstance().isBotRoom, botRoom);
        started.destroyNow();
    }
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    BattleMgr::getInstance().isBotRoom = false;
}

}  // namespace
}  // namespace qv
