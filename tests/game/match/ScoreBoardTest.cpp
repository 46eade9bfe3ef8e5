#include <gtest/gtest.h>

#include <optional>

#include "game/match/qx_DMDemoScoreBoard.h"

#include "engine/render/Graphics.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Placement.h"
#include "engine/ui/TextLayout.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/IdNumberVo.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/match/qx_DMTeamManager.h"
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

TEST(ScoreBoardTest, TheTimeToTheNextRound) {
    const std::pair<float, const char*> times[] = {{7.6f, "07"},  {5, "05"},         {-3, "00"},
                                                   {65, "01:05"}, {3605, "1:00:05"}, {59.99f, "59"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(qx_DMDemoScoreBoard::timeText(seconds), text) << seconds;
}

/// On a desktop window too narrow for its columns it shrinks as far as they need, and no further.
TEST(ScoreBoardTest, ItsTextGrowsWithTheScreenMostOnAPhoneAndShrinksOnADesktopOnlyForRoom) {
    const struct {
        Vec2 screen;
        bool phone;
        float fontAtLeast, fontAtMost;
    } cases[] = {
        {{1280, 720}, false, 14, 14}, {{1024, 768}, false, 14, 14},  {{800, 600}, false, 11, 11.5f},
        {{640, 480}, false, 8.9f, 9}, {{1920, 1080}, false, 20, 22}, {{2400, 1080}, true, 30, 34},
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

/// In an online bot room the kills are the bots' and never reach the sides' scores: each side's header has what the
/// rows beneath it made, as the status bar counts them, team 1 on the left.
TEST_F(ScoreBoardBattleTest, AnOnlineBotRoomHeadsEachSideWithTheKillsOfItsRows) {
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    auto& rows = SceneController::instance->botDataList;
    rows["Cid"] = IdNumberVo{.int1 = 1, .int2 = 3, .int3 = 1, .str1 = "Cid"};
    rows["Dan"] = IdNumberVo{.int1 = 1, .int2 = 4, .int3 = 2, .str1 = "Dan"};
    rows["Eve"] = IdNumberVo{.int1 = 2, .int2 = 1, .int3 = 1, .str1 = "Eve"};
    rows["Fay"] = IdNumberVo{.int1 = 2, .int2 = 5, .int3 = 2, .str1 = "Fay"};
    BattleMgr::getInstance().isBotRoom = true;
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    qx_Gameplay::IsMultiplayer = true;
    build(R"(
components:
  - qx_DMTeamManager: {teams: [{name: Red, color: [1, 0, 0, 1]}, {name: Blue, color: [0, 0, 1, 1]}]}
  - qx_DMDemoScoreBoard
)");
    BattleMgr::getInstance().isShowScoreBoard = true;
    step(2);
    const auto drawnAt = [](const std::string& text) -> std::optional<float> {
        for (const ui::Gui::Drawing& drawing : ui::Gui::drawings())
            if (drawing.text == text) return drawing.rect.x;
        return std::nullopt;
    };
    const std::optional<float> teamOne = drawnAt("7"), teamTwo = drawnAt("6");
    BattleMgr::getInstance().isBotRoom = false;
    BattleMgr::getInstance().isShowScoreBoard = false;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    qx_Gameplay::IsMultiplayer = false;
    ASSERT_TRUE(teamOne && teamTwo) << "a side's header has its rows' kills";
    EXPECT_LT(*teamOne, *teamTwo);
}

/// A bot battle's board, up, with one column of rows, on a screen from 640 to 1920 pixels across.
class ScoreBoardRowsTest : public EngineTest, public testing::WithParamInterface<PixelSize> {
protected:
    ScoreBoardRowsTest() : EngineTest({.window = {"Test", GetParam(), true}}) {}

    void SetUp() override {
        SceneObject& battle = SceneObject::create("Battle");
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        BattleMgr::getInstance().isBotRoom = true;
        BattleMgr::getInstance().selectGameMode = GameModeType::FreeForAll;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        qx_Gameplay::IsMultiplayer = false;
        board = &build("components: [qx_DMDemoScoreBoard]").require<qx_DMDemoScoreBoard>();
        board->botTeam = {qx_MPTeam("Red", {1, 0, 0, 1})};
        BattleMgr::getInstance().isShowScoreBoard = true;
    }
    void TearDown() override {
        BattleMgr::getInstance().isBotRoom = false;
        BattleMgr::getInstance().isShowScoreBoard = false;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    /// The first drawn text that reads so, on the board's layer.
    static const ui::Gui::Drawing* drawn(std::string_view text, float rowY = -1) {
        for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
            if (drawing.layer == ui::GuiLayer::Slot && drawing.text == text &&
                (rowY < 0 || std::abs(drawing.rect.y - rowY) < 0.5f))
                return &drawing;
        }
        return nullptr;
    }
    /// Where the text ends as it is laid in its rectangle, from the left.
    static float end(const ui::Gui::Drawing& drawing) {
        return drawing.rect.x + ui::TextLayout::of(drawing.text, drawing.style, drawing.rect.size()).size.x;
    }

    qx_DMDemoScoreBoard* board = nullptr;
};

/// The rank, the level and the name stand apart at full size, the level under "Lv" and the name under "Name", and a
/// long name gives way before the first statistic, with two-digit ranks and levels as with one.
TEST_P(ScoreBoardRowsTest, RankLevelAndNameEachKeepAColumnUnderTheirHeaders) {
    auto& rows = SceneController::instance->botDataList;
    for (int i = 0; i < 11; ++i) {
        const std::string name = "Bot" + std::to_string(i);
        rows[name] = IdNumberVo{.int1 = 2, .int2 = 20 - i, .int5 = 7, .str1 = name};
    }
    rows["Last"] = IdNumberVo{.int1 = 2, .int3 = 5, .int5 = 99, .str1 = "Wolfgang Amadeus Mozart the Second"};
    step(2);
    const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    const ui::Gui::Drawing* level = drawn(LocalizationText::GetText("Lv"));
    const ui::Gui::Drawing* name = drawn(LocalizationText::GetText("Name"));
    // Offline the board counts no shots, and the kills come first.
    const ui::Gui::Drawing* firstStat = drawn(LocalizationText::GetText("Kills"));
    ASSERT_TRUE(level && name && firstStat);
    const float gap = 4 * qx_DMDemoScoreBoard::drawScale(screen, false);
    const struct {
        std::string rank, level, name;
    } cases[] = {{"1", "7", "Bot0"}, {"12", "99", "Wolfgang Amadeus Mozart the Second"}};
    for (const auto& row : cases) {
        const ui::Gui::Drawing* nameCell = drawn(row.name);
        ASSERT_TRUE(nameCell) << row.name;
        const ui::Gui::Drawing* rankCell = drawn(row.rank, nameCell->rect.y);
        const ui::Gui::Drawing* levelCell = drawn(row.level, nameCell->rect.y);
        ASSERT_TRUE(rankCell && levelCell) << row.name;
        EXPECT_LE(end(*rankCell) + gap, levelCell->rect.x) << row.name;
        EXPECT_LE(end(*levelCell) + gap, nameCell->rect.x) << row.name;
        EXPECT_LE(end(*nameCell) + gap, firstStat->rect.x) << row.name;
        EXPECT_NEAR(levelCell->rect.x, level->rect.x, 0.5f) << row.name;
        EXPECT_NEAR(nameCell->rect.x, name->rect.x, 0.5f) << row.name;
        for (const ui::Gui::Drawing* number : {rankCell, levelCell}) {
            const ui::TextLayout laid = ui::TextLayout::of(number->text, number->style, number->rect.size());
            EXPECT_FALSE(laid.cutShort) << row.name;
            EXPECT_EQ(laid.fontSize, number->style.fontSize) << row.name << ": " << number->text << " is squeezed";
        }
    }
}

/// Each side of a bot battle keeps its statistics' headings apart in every language, on a phone and in a desktop's
/// window, the smallest that its settings offer too.
TEST_P(ScoreBoardRowsTest, EachSidesStatisticsHeadingsStandApartInEveryLanguage) {
    const PlatformType platform = Main::platform;
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    board->botTeam = {qx_MPTeam("Red", {1, 0, 0, 1}), qx_MPTeam("Blue", {0, 0, 1, 1})};
    const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (const PlatformType each : {PlatformType::PC, PlatformType::Mobile}) {
        Main::platform = each;
        const float gap = 4 * qx_DMDemoScoreBoard::drawScale(screen, each == PlatformType::Mobile);
        for (std::string_view language : kLanguageNames) {
            LocalizationText::SetLanguage(language);
            step(2);
            std::vector<const ui::Gui::Drawing*> headings;
            for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
                for (const char* key : {"Kills", "Deaths", "Score", "Ping"}) {
                    if (drawing.layer == ui::GuiLayer::Slot && drawing.text == LocalizationText::GetText(key))
                        headings.push_back(&drawing);
                }
            }
            const std::string where = std::string(language) + (each == PlatformType::PC ? " desktop" : " phone");
            ASSERT_EQ(headings.size(), 8u) << where << ": four headings on each of the two sides";
            std::ranges::sort(headings, {}, [](const ui::Gui::Drawing* heading) { return heading->rect.x; });
            for (std::size_t i = 0; i + 1 < headings.size(); ++i) {
                EXPECT_LE(end(*headings[i]) + gap, headings[i + 1]->rect.x)
                    << where << ": " << headings[i]->text << " runs into " << headings[i + 1]->text;
            }
        }
    }
    Main::platform = platform;
    LocalizationText::SetLanguage("en");
}

/// The board stands in for the HUD while it is up: the touch controls and buttons beneath its columns show through
/// at most as a dim trace, not as a second layer of numbers among its own.
TEST_P(ScoreBoardRowsTest, ItsColumnsHideWhatLiesBeneathThem) {
    SceneController::instance->botDataList["Ann"] = IdNumberVo{.int1 = 2, .int5 = 3, .str1 = "Ann"};
    step(2);
    const float screenHeight = static_cast<float>(GetParam().height);
    int columns = 0;
    for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
        if (drawing.layer != ui::GuiLayer::Slot || !drawing.text.empty() || drawing.rect.height < screenHeight / 2)
            continue;
        ++columns;
        EXPECT_GE(drawing.shape.color.a, 0.75f) << "a column's panel lets the HUD through";
    }
    EXPECT_EQ(columns, 1);
}

/// A box that asks something of the player, as the one that leaves the match, lies over the board: the board dims the
/// battle beneath it, not the box.
TEST_P(ScoreBoardRowsTest, ABoxOpenedWhileItIsUpIsDrawnOverIt) {
    PopupMsgBox::Show("", "Leave the match?", {}, MessageBoxStyleType::OK_CANCLE);
    // Beside the words of the box's OK button, once the box has opened.
    const auto onTheButton = [this] {
        stepSeconds(1);
        engine.draw();
        const Rect button =
            ui::Placement::of(PopupMsgBox::popupMsgBoxView->object().child("BG/Style02/BtnOK")).screenRect();
        const Rgba seen = Graphics::lastFrame().at(static_cast<int>(button.x + 8), static_cast<int>(button.center().y));
        return seen.r + seen.g + seen.b;
    };
    BattleMgr::getInstance().isShowScoreBoard = false;
    const int alone = onTheButton();
    BattleMgr::getInstance().isShowScoreBoard = true;
    const int underBoard = onTheButton();
    ASSERT_TRUE(qx_DMDemoScoreBoard::ShowScore());
    EXPECT_GT(alone, 300) << "the button is not where it is looked for";
    EXPECT_NEAR(underBoard, alone, 6) << "the board dims the box";
    PopupMsgBox::Hide();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScoreBoardRowsTest,
                         testing::Values(PixelSize{640, 480}, PixelSize{800, 600}, PixelSize{1280, 720},
                                         PixelSize{1400, 630}, PixelSize{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace qv
