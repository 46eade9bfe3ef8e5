#include <gtest/gtest.h>

#include "game/match/qx_DMDemoScoreBoard.h"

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

}  // namespace
}  // namespace qv
