#include "engine/core/Time.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/ui/LocalizationText.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using TargetScriptTest = EngineTest;

TEST_F(TargetScriptTest, TheLocalPlayersShotsAreHeardByBots) {
    const auto& player = build("{layer: LocalPlayer, components: [TargetScript]}").require<Vireon::TargetScript>();
    step(5);
    EXPECT_LT(player.lastNoiseTime(), 0);

    BattleMgr::getInstance().shots += 1;
    step();
    EXPECT_EQ(player.lastNoiseTime(), Time::now());
    step(5);
    EXPECT_LT(player.lastNoiseTime(), Time::now()) << "one shot, one noise";
}

/// Offline a bot's role name is shown in the player's language; online the bot stands for a person of the room's list.
TEST_F(TargetScriptTest, ABotIsNamedInThePlayersLanguageOfflineAndByTheRoomsListOnline) {
    auto& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    SceneController::instance = &battle;
    battle.roleNameList = {"Ana", "Ben"};
    const std::string cpu = LocalizationText::GetText("CPU");
    const struct {
        bool online;
        std::string roleName;
        int roleIndex;
        std::string shown;
    } cases[] = {{false, "电脑玩家7", 1, cpu + "7"},
                 {true, "电脑玩家7", 1, "Ben"},
                 {true, "电脑玩家3", 2, cpu + "3"},
                 {false, "Rook", 0, "Rook"}};
    for (const auto& bot : cases) {
        qx_Gameplay::IsMultiplayer = bot.online;
        auto& record = build("{components: [TargetScript]}").require<Vireon::TargetScript>();
        record.roleName = bot.roleName;
        record.roleIndex = bot.roleIndex;
        record.takeName();
        EXPECT_EQ(record.roleNameReal, bot.shown) << bot.roleName << " " << bot.online;
    }
    qx_Gameplay::IsMultiplayer = false;
    SceneController::instance = nullptr;
}

}  // namespace
}  // namespace qv
