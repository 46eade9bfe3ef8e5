#include "engine/app/Engine.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/KillRewards.h"
#include "game/foundation/ui/UIMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The heights of the tips up now that read `text`.
std::vector<float> heightsOf(const std::string& text) {
    std::vector<float> heights;
    for (const SceneObject* tip : UIMgr::getUICanvasByLayer(UILayerType::Overlay).children()) {
        const auto* shown = tip->getInChildren<ui::Text>(Inactive::Include);
        if (shown && shown->text == text) heights.push_back(tip->localPosition().y);
    }
    return heights;
}

class KillRewardsTest : public EngineTest {
protected:
    KillRewardsTest() { BattleMgr::getInstance().reset(); }
    ~KillRewardsTest() override { BattleMgr::getInstance().reset(); }
};

TEST_F(KillRewardsTest, KillsInOneFrameShowTheirNotesApartAndALaterKillInItsPlace) {
    step();
    killRewards::countKill("+100", true);
    killRewards::countKill("+100", true);
    killRewards::countKill("+100", true);
    const std::vector<float> points = heightsOf("+100");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], 100);
    EXPECT_GT(points[0], points[1]) << "the second note lies on the first";
    EXPECT_GT(points[1], points[2]) << "the third note lies on the second";
    EXPECT_EQ(BattleMgr::getInstance().currKillInARow, 3);

    step();
    killRewards::countKill("+50", false);
    EXPECT_EQ(heightsOf("+50"), std::vector<float>{100}) << "a kill of a later frame shows where they always do";
}

/// A player's kills, which count on their own, set their tips apart by kind as well: the points going down, the
/// streaks up; a tip of no kind shows where it is asked for.
TEST_F(KillRewardsTest, TipsShownByPlaceInOneFrameStandApartByKind) {
    step();
    killRewards::showTip("+50", 38, 100);
    killRewards::showTip("+50", 38, 100);
    killRewards::showTip("3 kills", 32, 220);
    killRewards::showTip("4 kills", 32, 220);
    killRewards::showTip("Other", 30, 100);
    killRewards::showTip("Other", 30, 100);
    const std::vector<float> points = heightsOf("+50");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], 100);
    EXPECT_GT(points[0], points[1]);
    EXPECT_EQ(heightsOf("3 kills"), std::vector<float>{220});
    ASSERT_EQ(heightsOf("4 kills").size(), 1u);
    EXPECT_GT(heightsOf("4 kills")[0], 220) << "the second streak lies on the first";
    EXPECT_EQ(heightsOf("Other"), (std::vector<float>{100, 100}));
}

/// A new engine numbers its frames from the start again: a kill in its first frame is the first of that frame.
TEST(KillRewardsLife, TheFirstKillOfANewEngineShowsWhereTheyAlwaysDo) {
    for (int engines = 0; engines < 2; ++engines) {
        Engine engine({});
        engine.frame(1.0 / 60);
        killRewards::countKill("+100", true);
        EXPECT_EQ(heightsOf("+100"), std::vector<float>{100}) << "engine " << engines;
        BattleMgr::getInstance().reset();
    }
}

}  // namespace
}  // namespace qv
