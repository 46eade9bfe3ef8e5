/*
 * Steps the loading screen frame by frame, once with a real load behind it and once as a mere
 * cover. The fixture writes a tiny scene whose object "Arrived" tells, when found in the World,
 * that the scene has started. SceneController::currScenePo is shared static state that points at
 * the fixture's record during a load.
 */
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/ScenePo.h"
#include "game/menus/LoadingSceneView.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class LoadingSceneViewTest : public EngineTest {
protected:
    LoadingSceneViewTest() {
        writeContent("Scenes/Target.yaml", "objects: [{name: Arrived}]");
        record.id = 1;
        record.scene = "Target";
        record.icon = "NoSuchPicture";
    }
    /// The battle's record is this test's own, and goes with it.
    ~LoadingSceneViewTest() override { SceneController::currScenePo = nullptr; }

    float bar() const { return view().object().require<ui::Image>("loadingBg/SliderProgress/progressBar").fill; }
    static LoadingSceneView& view() { return LoadingSceneView::getInstance(); }

    // It must live as long as the load, since currScenePo holds its address and not a copy.
    ScenePo record;
};

TEST_F(LoadingSceneViewTest, TheBarClimbsFiveAFrameAndTheSceneStartsOnlyOnceItIsFull) {
    LoadingSceneView& loading = view();
    loading.Open();
    loading.loadScene(record);
    EXPECT_EQ(SceneController::currScenePo, &record);
    EXPECT_TRUE(loading.object().child("loadingBg/SliderProgress").activeSelf());

    std::vector<int> seen;
    // The arrival ends the loop; the limit of 100 readings ends it if the bar stalls.
    while (World::find("Arrived") == nullptr && seen.size() < 100) {
        step();
        // The step that starts the scene also takes the view away, so the instance is tested anew
        // after each step.
        if (LoadingSceneView::instance) seen.push_back(LoadingSceneView::instance->nowProcess());
    }
    ASSERT_NE(World::find("Arrived"), nullptr);
    ASSERT_GE(seen.size(), 20u) << "at least twenty frames from 0 to 100";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        // A frame may leave the bar where it was, but it may neither fall nor skip a step.
        EXPECT_TRUE(seen[i] == seen[i - 1] || seen[i] == seen[i - 1] + LoadingSceneView::kStep) << i;
    }
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(std::ranges::count(seen, 100), 1) << "the scene starts in the frame after the bar is full";
    EXPECT_FALSE(LoadingSceneView::instance) << "the screen goes with the scene it covered";
}

TEST_F(LoadingSceneViewTest, CoveringAnOnlineLoadShowsNoBarAndLoadsNothing) {
    LoadingSceneView& loading = view();
    // setScenePo hands over the record without starting a load, unlike loadScene in the test
    // above.
    loading.setScenePo(&record);
    loading.showViewInfo(false);
    loading.Open();
    // A full second of frames gives a bar that climbs by mistake the time to show it.
    stepSeconds(1);
    EXPECT_FALSE(loading.object().child("loadingBg/SliderProgress").activeSelf());
    EXPECT_EQ(loading.nowProcess(), 0);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(World::find("Arrived"), nullptr);
}

}  // namespace
}  // namespace qv
