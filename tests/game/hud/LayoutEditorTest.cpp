#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/PrefsX.h"
#include "game/hud/BattleView.h"
#include "game/hud/CustomUILayout.h"
#include "game/hud/GameUIDrag.h"
#include "game/match/qx_MPMaster.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr int kPause = CustomUILayout::PauseButton;

class LayoutEditorTest : public EngineTest {
protected:
    void SetUp() override {
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        // Each case starts from the template's layout, whatever an earlier one saved.
        Device::settings().erase(CustomUILayout::kPositionKey);
        Device::settings().erase(CustomUILayout::kScaleKey);
        openView();
    }
    /// Nor does a layout saved here move the touch controls of the tests that follow.
    void TearDown() override {
        Device::settings().erase(CustomUILayout::kPositionKey);
        Device::settings().erase(CustomUILayout::kScaleKey);
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    void openView() {
        view = &BattleView::getInstance();
        view->Open();
        view->updateViewInfo();
        step();
    }

    GameUIDrag& openEditor() {
        view->optionMenu();
        view->onCustomButtonClick();
        step();
        return *view->gameUIDrag;
    }

    SceneObject& pause() const { return *view->btnPause; }

    void dragPause(Vec2 by) {
        const Vec2 from = ui::Placement::of(pause()).screenRect().center();
        Input::post(PointerEvent{from});
        step();
        Input::post(KeyEvent{Key::MouseLeft, true});
        step();
        Input::post(PointerEvent{from + by});
        step();
        Input::post(KeyEvent{Key::MouseLeft, false});
        step();
    }

    void closeSavedBox() {
        if (PopupMsgBox::popupMsgBoxView) PopupMsgBox::OkOnClick();
        step();
    }

    BattleView* view = nullptr;
};

TEST_F(LayoutEditorTest, ADraggedAndSavedControlIsInItsPlaceInTheNextBattle) {
    const Vec3 start = pause().localPosition();
    GameUIDrag& editor = openEditor();
    dragPause({120, 60});
    const Vec3 moved = pause().localPosition();
    ASSERT_NE(moved, start);
    EXPECT_TRUE(editor.isChangeCustom);
    view->onSaveClick();
    closeSavedBox();
    view->onExitCustomClick();
    EXPECT_EQ(pause().localPosition(), moved);

    view->object().destroyNow();
    step();
    openView();
    EXPECT_EQ(pause().localPosition(), moved);
}

/// However far the finger goes, a control stops at the edges of the screen, wholly on it, and comes back with the
/// finger from there.
TEST_F(LayoutEditorTest, ADraggedControlStopsAtTheEdgesOfTheScreen) {
    openEditor();
    const PixelSize size = Screen::size();
    const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const Vec2 by : {Vec2{-5000, -5000}, Vec2{5000, 5000}, Vec2{-5000, 5000}}) {
        dragPause(by);
        ui::arrangeAll();
        const Rect placed = ui::Placement::of(pause()).screenRect();
        EXPECT_EQ(placed.intersection(screen), placed) << by.x << ", " << by.y;
    }
    const Vec2 before = ui::Placement::of(pause()).screenRect().center();
    dragPause({200, -200});
    ui::arrangeAll();
    const Vec2 after = ui::Placement::of(pause()).screenRect().center();
    EXPECT_NEAR(after.x - before.x, 200, 1);
    EXPECT_NEAR(after.y - before.y, -200, 1);
}

TEST_F(LayoutEditorTest, SaveAfterResetStoresTheTemplateLayout) {
    const Vec3 start = pause().localPosition();
    openEditor();
    dragPause({100, 0});
    view->onSaveClick();
    closeSavedBox();
    view->onResetClick();
    EXPECT_EQ(pause().localPosition(), start);
    EXPECT_FALSE(Device::settings().has(CustomUILayout::kPositionKey));
    view->onSaveClick();
    closeSavedBox();
    const auto stored = CustomUILayout::parse(PrefsX::GetStringArray(CustomUILayout::kPositionKey), {});
    EXPECT_EQ(stored[kPause], start);
}

TEST_F(LayoutEditorTest, ScalingCountsAsAChangeThatLeavingUndoes) {
    const Vec3 scale = pause().localScale();
    GameUIDrag& editor = openEditor();
    dragPause({0, 0});
    ASSERT_EQ(editor.selectObj, kPause);
    EXPECT_FALSE(editor.isChangeCustom) << "a press without a move changes nothing";
    view->customScaleBar->setValue(15);
    EXPECT_EQ(pause().localScale(), Vec3(scale.x * 1.5f, scale.x * 1.5f, scale.z));
    EXPECT_TRUE(editor.isChangeCustom);
    view->onExitCustomClick();
    EXPECT_EQ(pause().localScale(), scale);
}

TEST_F(LayoutEditorTest, ThePauseButtonDoesNotPauseWhileItIsBeingPlaced) {
    openEditor();
    const bool panelOpen = !view->isShowUI;
    dragPause({0, 0});
    EXPECT_EQ(!view->isShowUI, panelOpen);
}

}  // namespace
}  // namespace qv
