/*
 * Checks the touch controls first through plain functions for the health label and the look speed,
 * then through the whole mobile panel. The fixture puts a hero into a battle, turns touch on and
 * creates the panel. A tap posts a touch at the middle of a control and runs one frame, after
 * which the tests read the trigger from Controls. That state is static, so the fixture resets it
 * around each test.
 */
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "game/battle/SceneController.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_UIContextualControls.h"
#include "game/player/qx_UITouchButton.h"
#include "kit/input/Controls.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

TEST(TouchHealthLabelTest, ShowsWholePercentRoundedUpAndNoneForTheDead) {
    // Health runs to ten, so 7.25 is 72.5 percent and shows as 73, and 0.01 still shows 1. The
    // dead flag wins over any health left, and a negative value gives 0.
    const struct {
        float health;
        bool dead;
        int percent;
    } cases[] = {{7.25f, false, 73}, {10, false, 100}, {0.7f, false, 7},
                 {0.01f, false, 1},  {4, true, 0},     {-1, false, 0}};
    for (const auto& reading : cases) {
        EXPECT_EQ(qx_UIContextualControls::healthPercent(reading.health, reading.dead), reading.percent)
            << reading.health;
    }
}

TEST(TouchHealthLabelTest, TurnsRedBelowThirtyPercent) {
    const Color healthy = Color::hex(0x6fdc7a);
    const Color red{1, 0.1f, 0.1f, 1};
    const std::pair<int, Color> cases[] = {{100, healthy}, {30, healthy}, {29, red}, {1, red}, {0, red}};
    for (const auto& [percent, color] : cases) {
        const Color shown = qx_UIContextualControls::healthColor(percent, healthy);
        EXPECT_TRUE(shown.r == color.r && shown.g == color.g && shown.b == color.b) << percent;
    }
}

TEST(TouchLookSpeedTest, FollowsTheSensitivityTheScreenAndTheFrameRate) {
    // The results fit a product of sensitivity over 9, the second argument, and frame time times
    // 58.8. In the last case 3 / 9 * 2 * 0.9996 gives about 0.667.
    EXPECT_NEAR(qx_UIContextualControls::touchLookSpeed(9, 1, 1 / 58.8f), 1, 0.001f);
    EXPECT_NEAR(qx_UIContextualControls::touchLookSpeed(9, 1, 0.0333f), 1.96f, 0.01f);
    EXPECT_NEAR(qx_UIContextualControls::touchLookSpeed(3, 2, 0.017f), 0.667f, 0.001f);
}

class TouchPanelTest : public EngineTest {
protected:
    // The battle member is initialised before this body runs, so its hero can be set here.
    TouchPanelTest() {
        battle.hero =
            build("components: [qx_FPPlayerEventHandler, qx_PlayerInventory, qx_FPController: {enabled: false}]")
                .require<qx_FPController>();
        Controls::setTouchScreen(true);
        Controls::releaseAll();
        panel = &instantiate("Prefab/UI/UIRootMobile");
        step();
    }

    ~TouchPanelTest() override { Controls::setTouchScreen(false); }

    void tap(std::string_view control, TouchPhase phase) {
        // The layout must be up to date before the control's rectangle is read, or the touch could
        // land beside it.
        ui::arrangeAll();
        Input::post(TouchEvent{1, phase, ui::Placement::of(*panel->findDescendant(control)).screenRect().center()});
        step();
    }

    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    SceneObject* panel = nullptr;
};

TEST_F(TouchPanelTest, ItsFireButtonHoldsTheTriggerWhileAFingerPressesIt) {
    ASSERT_TRUE(panel->findDescendant("AttackButton")->get<qx_UITouchButton>());
    tap("AttackButton", TouchPhase::Began);
    EXPECT_TRUE(Controls::held(Button::Attack));
    tap("AttackButton", TouchPhase::Ended);
    EXPECT_FALSE(Controls::held(Button::Attack));
    EXPECT_FALSE(panel->findDescendant("LeftFireButton")->active());
}

TEST_F(TouchPanelTest, WithoutAPlayerOrHisInventoryNoTouchGetsThroughAndTheHeldTriggerIsLetGo) {
    Handle<SceneObject> hero = &battle.hero->object();
    // Both lambdas hold the handle by reference, so the second destroys the new player built at
    // the end of the first round.
    const std::function<void()> losses[] = {
        [&] { hero->require<qx_PlayerInventory>().destroy(); },
        [&] { hero->destroy(); },
    };
    for (const auto& lose : losses) {
        tap("AttackButton", TouchPhase::Began);
        ASSERT_TRUE(Controls::held(Button::Attack));
        lose();
        stepSeconds(0.1f);
        EXPECT_FALSE(Controls::held(Button::Attack)) << "held on for a missing player";
        // The finger from before the loss is lifted first, so the next Began is a fresh press.
        tap("AttackButton", TouchPhase::Ended);
        tap("AttackButton", TouchPhase::Began);
        EXPECT_FALSE(Controls::held(Button::Attack)) << "a touch got through";
        tap("AttackButton", TouchPhase::Ended);

        // A new player takes touches again.
        hero = &build("components: [qx_FPPlayerEventHandler, qx_PlayerInventory, qx_FPController: {enabled: false}]");
        battle.hero = hero->require<qx_FPController>();
        step();
    }
    tap("AttackButton", TouchPhase::Began);
    EXPECT_TRUE(Controls::held(Button::Attack));
    tap("AttackButton", TouchPhase::Ended);
}

}  // namespace
}  // namespace qv
