#include <gtest/gtest.h>

#include "game/match/qx_DMDemoScoreBoard.h"

#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/IdNumberVo.h"
#include "game/match/qx_MPMaster.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

TEST(ScoreBoardTest, RowsGoBestFirstAndTiesKeepTheirOrder) {
    struct Row {
        std::string name;
        int score;
    };
    std::vector<Row> rows{{"a", 1}, {"b", 5}, {"c", 1}, {"d", 5}, {"e", -2}, {"f", 3}};
    qx_DMDemoScoreBoard::sortByScore(rows, [](const Row& row) { return row.score; });
    std::string order;
    for (const Row& row : rows) order += row.name;
    EXPECT_EQ(order, "bdface");
}

TEST(ScoreBoardTest, RowLabelsAndTheTimeToTheNextRound) {
    EXPECT_EQ(qx_DMDemoScoreBoard::rowLabel(3, 9, "Ann"), "3  9  Ann");
    EXPECT_EQ(qx_DMDemoScoreBoard::rowLabel(12, 10, "Bo"), "12 10 Bo");
    const std::pair<float, const char*> times[] = {{7.6f, "07"},  {5, "05"},         {-3, "00"},
                                                   {65, "01:05"}, {3605, "1:00:05"}, {59.99f, "59"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(qx_DMDemoScoreBoard::timeText(seconds), text) << seconds;
}

TEST(ScoreBoardTest, ItsTextGrowsWithTheScreenMostOnAPhoneAndNeverShrinksOnADesktop) {
    const struct {
        Vec2 screen;
        bool phone;
        float fontAtLeast, fontAtMost;
    } cases[] = {
        {{1280, 720}, false, 14, 14},
        {{1024, 768}, false, 14, 14},
        {{1920, 1080}, false, 20, 22},
        {{2400, 1080}, true, 30, 34},
    };
    for (const auto& c : cases) {
        const float font = 14 * qx_DMDemoScoreBoard::drawScale(c.screen, c.phone);
        EXPECT_GE(font, c.fontAtLeast) << c.screen.x << "x" << c.screen.y;
        EXPECT_LE(font, c.fontAtMost) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(ScoreBoardTest, OnANarrowPhoneItKeepsRoomForItsColumns) {
    for (const Vec2 screen : {Vec2{1200, 900}, Vec2{1024, 768}, Vec2{1400, 630}, Vec2{2000, 900}, Vec2{2400, 1080}}) {
        const float scale = qx_DMDemoScoreBoard::drawScale(screen, true);
        EXPECT_GE(screen.x / scale, 999.f) << screen.x << "x" << screen.y << ": the columns crowd";
        EXPECT_GE(scale, 1.f) << screen.x << "x" << screen.y;
    }
}

using ScoreBoardBattleTest = EngineTest;

/// Online matches carry a board of their own, without bot sides; in a bot battle only the battle's board draws.
TEST_F(ScoreBoardBattleTest, OnlyTheBoardWithBotSidesDrawsABotBattle) {
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    SceneController::instance->botDataList["Cid"] = IdNumberVo{.int1 = 1, .int2 = 3, .str1 = "Cid"};
    BattleMgr::getInstance().isBotRoom = true;
    // In a free-for-all any board lists every row in its one column.
    BattleMgr::getInstance().selectGameMode = GameModeType::FreeForAll;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    qx_Gameplay::IsMultiplayer = false;
    auto& matchBoard = build("components: [qx_DMDemoScoreBoard]").require<qx_DMDemoScoreBoard>();
    auto& battleBoard = build("components: [qx_DMDemoScoreBoard]").require<qx_DMDemoScoreBoard>();
    battleBoard.botTeam = {qx_MPTeam("Red", {1, 0, 0, 1}), qx_MPTeam("Blue", {0, 0, 1, 1})};
    BattleMgr::getInstance().isShowScoreBoard = true;
    const auto rowsOfCid = [] {
        return std::ranges::count_if(ui::Gui::drawings(), [](const ui::Gui::Drawing& drawing) {
            return drawing.text.find("Cid") != std::string::npos;
        });
    };
    step(2);
    EXPECT_EQ(rowsOfCid(), 1) << "one board draws";
    battleBoard.setEnabled(false);
    step(2);
    EXPECT_EQ(rowsOfCid(), 0);
    (void)matchBoard;
    BattleMgr::getInstance().isBotRoom = false;
    BattleMgr::getInstance().isShowScoreBoard = false;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
}

}  // namespace
}  // namespace qv
