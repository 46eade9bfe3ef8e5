/*
 * Drives the in-battle layout editor as a player would: open the battle view, enter the editor
 * from the option menu, move or scale a control by posted pointer and key events, then save, reset
 * or leave. What is expected is read from the controls' transforms and from the device settings.
 * The match phase, the settings and the scene controller's instance are static state that outlives
 * a test, so both fixtures set what they need and put it back.
 */
#include <algorithm>

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/PrefsX.h"
#include "game/hud/BattleView.h"
#include "game/hud/CustomUILayout.h"
#include "game/hud/GameUIDrag.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_ItemPickup.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/Controls.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

// Index of the pause button both in a parsed layout and in the editor's selectObj.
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

    // Also called in the middle of a test, after the view was destroyed, to point the member at
    // the new instance.
    void openView() {
        view = &BattleView::getInstance();
        view->Open();
        view->updateViewInfo();
        step();
    }

    // The option menu comes first, then its custom button; gameUIDrag is dereferenced only after a
    // frame has run.
    GameUIDrag& openEditor() {
        view->optionMenu();
        view->onCustomButtonClick();
        step();
        return *view->gameUIDrag;
    }

    SceneObject& pause() const { return *view->btnPause; }

    // Presses at the button's centre, moves by the offset in screen pixels and lets go, with a
    // frame after each event so that the press, the move and the release are seen one at a time.
    // An offset of {0, 0} amounts to a click, which selects the button without moving it.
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

    // Does nothing but run a frame when no box is up, so it may follow any save.
    void closeSavedBox() {
        if (PopupMsgBox::popupMsgBoxView) PopupMsgBox::OkOnClick();
        step();
    }

    // Not owned; it is stale from the moment a test destroys the view until openView runs again.
    BattleView* view = nullptr;
};

TEST_F(LayoutEditorTest, ADraggedAndSavedControlIsInItsPlaceInTheNextBattle) {
    const Vec3 start = pause().localPosition();
    GameUIDrag& editor = openEditor();
    dragPause({120, 60});
    const Vec3 moved = pause().localPosition();
    // Without this a drag that did nothing would let the later comparisons pass.
    ASSERT_NE(moved, start);
    EXPECT_TRUE(editor.isChangeCustom);
    view->onSaveClick();
    closeSavedBox();
    view->onExitCustomClick();
    EXPECT_EQ(pause().localPosition(), moved);

    // Destroying the view discards the positions its objects held, so the last check can be met
    // only by what was saved. The pointer must not be used again before openView has replaced it.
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
        // A rectangle equals its own intersection with the screen only if no part of it sticks
        // out.
        EXPECT_EQ(placed.intersection(screen), placed) << by.x << ", " << by.y;
    }
    const Vec2 before = ui::Placement::of(pause()).screenRect().center();
    // The last drag left the button at the left edge with the greatest y, so 200 and -200 both
    // lead inward and the whole distance must show, within a pixel.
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
    // Reset erases the stored entry rather than writing the template into it; only the save that
    // follows writes positions again.
    EXPECT_FALSE(Device::settings().has(CustomUILayout::kPositionKey));
    view->onSaveClick();
    closeSavedBox();
    // The fallback is an empty layout, not the template, so the template's position has to come
    // from the stored strings.
    const auto stored = CustomUILayout::parse(PrefsX::GetStringArray(CustomUILayout::kPositionKey), {});
    EXPECT_EQ(stored[kPause], start);
}

TEST_F(LayoutEditorTest, ScalingCountsAsAChangeThatLeavingUndoes) {
    const Vec3 scale = pause().localScale();
    GameUIDrag& editor = openEditor();
    // Scaling acts on the selected control, so the button is clicked first.
    dragPause({0, 0});
    ASSERT_EQ(editor.selectObj, kPause);
    EXPECT_FALSE(editor.isChangeCustom) << "a press without a move changes nothing";
    // The bar counts in tenths: 15 gives 1.5 times the starting scale. Both x and y are expected
    // from the starting x, while z stays as it was.
    view->customScaleBar->setValue(15);
    EXPECT_EQ(pause().localScale(), Vec3(scale.x * 1.5f, scale.x * 1.5f, scale.z));
    EXPECT_TRUE(editor.isChangeCustom);
    // Leaving without a save brings the old scale back.
    view->onExitCustomClick();
    EXPECT_EQ(pause().localScale(), scale);
}

/// The frames of the controls lie over every view; the box that says the layout is saved is not drawn across.
TEST_F(LayoutEditorTest, TheControlsFramesGiveWayToTheSavedBox) {
    // Counts what is drawn in the front layer, so a frame must run after each change before the
    // count is read.
    const auto frames = [] {
        return std::ranges::count_if(
            ui::Gui::drawings(), [](const ui::Gui::Drawing& drawing) { return drawing.layer == ui::GuiLayer::Front; });
    };
    openEditor();
    step();
    EXPECT_GT(frames(), 0);
    view->onSaveClick();
    step();
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    EXPECT_EQ(frames(), 0);
    closeSavedBox();
    step();
    EXPECT_GT(frames(), 0);
}

TEST_F(LayoutEditorTest, ThePauseButtonDoesNotPauseWhileItIsBeingPlaced) {
    openEditor();
    // Compared with its own earlier value, since the test asks only that a click on the button
    // leaves the flag alone.
    const bool panelOpen = !view->isShowUI;
    dragPause({0, 0});
    EXPECT_EQ(!view->isShowUI, panelOpen);
}

/// A phone's screen, its touch controls and the pick-up prompt, which the pointer reaches as a finger would.
class LayoutEditorTouchTest : public EngineTest {
protected:
    // The set-up is done here and not in SetUp, and the destructor undoes it. Touch mode is
    // switched on before the battle view is opened.
    LayoutEditorTouchTest() : EngineTest({.window = {"Test", {1280, 720}, true}}) {
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        instantiate("UI/UIRoot").setName("UIRoot");
        Controls::setTouchScreen(true);
        SceneObject& battle = SceneObject::create("Battle");
        // Made inactive before the controller is added to it; the test needs the controller for
        // the hero and the touch controls it points to.
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        // The touch controls take fingers only while there is a player to move.
        SceneController::instance->hero =
            build("components: [qx_FPPlayerEventHandler, qx_PlayerInventory, qx_FPController: {enabled: false}]")
                .require<qx_FPController>();
        SceneController::instance->uiRootMobile = &instantiate("Prefab/UI/UIRootMobile");
        view = &BattleView::getInstance();
        view->Open();
        view->updateViewInfo();
        step();
    }
    ~LayoutEditorTouchTest() override {
        Controls::setTouchScreen(false);
        // The static pointer refers to a component of this test's scene and would dangle in the
        // next one.
        SceneController::instance = nullptr;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    // Arranges the interface first, because the click goes to the centre of the button's current
    // rectangle.
    void click(const SceneObject& button) {
        ui::arrangeAll();
        Input::post(PointerEvent{ui::Placement::of(button).screenRect().center()});
        step();
        Input::post(KeyEvent{Key::MouseLeft, true});
        step();
        Input::post(KeyEvent{Key::MouseLeft, false});
        step();
    }

    BattleView* view = nullptr;
};

/// In the editor a touch places a control: neither the pick-up prompt's button nor the touch controls' own menu,
/// neither of them a control that is placed, answers it.
TEST_F(LayoutEditorTouchTest, TouchesInTheEditorPressNeitherThePromptNorTheTouchMenu) {
    SceneObject& touch = *SceneController::instance->uiRootMobile;
    // The weapon offered lies out of play; the prompt stays up while it is there.
    SceneObject& lying = build("{active: false, components: [qx_ItemPickup]}");
    WeaponPickupView& prompt = WeaponPickupView::getInstance();
    prompt.Open();
    prompt.itemPickup = lying.get<qx_ItemPickup>();
    int picked = 0;
    SceneObject& pickup = prompt.object().child("Card").child("BtnPickup");
    // The counter is captured by reference, so it has to outlive every click on the button in this
    // test.
    pickup.require<ui::Button>().clicked.connect(pickup, [&picked] { ++picked; });
    step();
    // Both buttons are first shown to work in play; otherwise their silence in the editor would
    // prove nothing.
    click(pickup);
    ASSERT_EQ(picked, 1) << "the prompt takes a click in play";
    click(touch.child("MenuButton"));
    ASSERT_TRUE(qx_TimeUtility::paused()) << "the touch menu pauses in play";
    // Play is resumed before the editor opens, so that a pause found later could come only from
    // the touch menu.
    click(*view->btnResume);
    ASSERT_FALSE(qx_TimeUtility::paused());

    view->optionMenu();
    view->onCustomButtonClick();
    step();
    ASSERT_TRUE(view->gameUIDrag);
    click(pickup);
    EXPECT_EQ(picked, 1) << "the prompt under the editor";
    click(touch.child("MenuButton"));
    EXPECT_TRUE(touch.activeSelf()) << "the controls being placed stay";
    EXPECT_FALSE(qx_TimeUtility::paused());
    EXPECT_FALSE(view->optionView->activeSelf()) << "no option panel opens under the editor";

    view->onExitCustomClick();
    view->optionMenu();
    step();
    // The count runs 1 in play, still 1 under the editor and 2 here, which shows that the editor
    // held the prompt back only while it was open.
    click(pickup);
    EXPECT_EQ(picked, 2) << "the prompt is back with the editor gone";
}

}  // namespace
}  // namespace qv
