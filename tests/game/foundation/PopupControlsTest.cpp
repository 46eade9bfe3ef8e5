#include "engine/input/Input.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "game/player/qx_PlayerRespawner.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using Phase = qx_MPMaster::GamePhase;

/// A battle on the desktop whose hero steers with the mouse.
class PopupControls : public EngineTest {
protected:
    PopupControls() {
        Main::platform = PlatformType::PC;
        qx_MPMaster::Phase = Phase::Playing;
        SceneObject& hero = build(
            "{layer: LocalPlayer, components: [qx_FPPlayerEventHandler, qx_FPInput, qx_FPController: {enabled: false}, "
            "qx_PlayerRespawner]}");
        battle.hero = hero.get<qx_FPController>();
        input = hero.get<qx_FPInput>();
        events = hero.get<qx_FPPlayerEventHandler>();
        step();
    }
    ~PopupControls() override {
        PopupMsgBox::Hide();
        PopupInput::Hide();
        Main::platform = PlatformType::Mobile;
        // The battle ends without the way back to the menu, which would clear these: the next test starts with no
        // round played and no bot room.
        qx_MPMaster::Phase = Phase::NotStarted;
        BattleMgr::getInstance().isBotRoom = false;
    }

    /// As the battle takes a death: the killer's panel rests the controls.
    void die() {
        events->Dead.forceStart();
        battle.setInputEnable(false);
    }
    /// The respawn gives the loadout again, and with it the controls.
    void respawn() {
        events->Dead.forceStop();
        events->object().require<qx_PlayerRespawner>().Respawn(Placement{{0, 0, 0}, kNoRotation});
    }

    /// Whether the hero steers: his input runs and holds the cursor.
    bool steering() {
        step();
        return input->enabled() && Input::cursorCaptured();
    }

    SceneController& battle = build("components: [SceneController]").require<SceneController>();
    qx_FPInput* input = nullptr;
    qx_FPPlayerEventHandler* events = nullptr;
};

TEST_F(PopupControls, ABoxInABattleFreesTheCursorAndGivesTheControlsBackHoweverItCloses) {
    ASSERT_TRUE(steering());
    const struct {
        const char* how;
        std::function<void()> open;
        std::function<void()> close;
    } closings[] = {
        {"OK", [] { PopupMsgBox::Show("", "Msg"); }, [] { PopupMsgBox::OkOnClick(); }},
        {"cancel", [] { PopupMsgBox::Show("", "Msg", {}, MessageBoxStyleType::OK_CANCLE); },
         [] { PopupMsgBox::CancleOnClick(); }},
        {"hidden by code", [] { PopupMsgBox::Show("", "Msg", {}, MessageBoxStyleType::OK_REVIVE); },
         [] { PopupMsgBox::Hide(); }},
        // A box that replaces another keeps the controls resting until the last one goes.
        {"replaced, then OK",
         [] {
             PopupMsgBox::Show("", "First", {}, MessageBoxStyleType::OK_CANCLE);
             PopupMsgBox::Show("", "Second");
         },
         [] { PopupMsgBox::OkOnClick(); }},
        {"an input box's OK", [] { PopupInput::Show("", "Name", "", "", {}, {}, true); },
         [] { PopupInput::OkOnClick("Me"); }},
        // The busy box that covers a battle while its lost connection is restored.
        {"the busy box", [] { LoadingBox::getInstance().Open(); }, [] { LoadingBox::getInstance().Close(); }},
        // Views are also cleared at once, the busy box among them, without being closed.
        {"the busy box cleared with the views", [] { LoadingBox::getInstance().Open(); },
         [this] {
             UIMgr::clearAllView();
             step();
         }},
        // Hidden with its layer rather than closed, and opened again.
        {"the busy box opened twice",
         [] {
             LoadingBox::getInstance().Open();
             LoadingBox::getInstance().object().setActive(false);
             LoadingBox::getInstance().Open();
         },
         [] { LoadingBox::getInstance().Close(); }},
        {"an input box's cancel", [] { PopupInput::Show("", "Name", "", "", {}, {}, true); },
         [] { PopupInput::CancleOnClick(); }},
    };
    for (const auto& closing : closings) {
        closing.open();
        EXPECT_FALSE(steering()) << closing.how << ": the hero turns and shoots under the box";
        closing.close();
        EXPECT_TRUE(steering()) << closing.how << ": the controls stay off after the box";
    }
}

TEST_F(PopupControls, ControlsThatRestedForOtherReasonsStayAtRestAfterTheBox) {
    const struct {
        const char* why;
        std::function<void()> before;
        std::function<void()> meanwhile;
    } reasons[] = {
        // The pause panel or the Escape box has already taken them, and gives them back itself.
        {"rested before the box", [] { SceneController::setInputEnabled(SceneController::heroObject(), false); },
         [] {}},
        {"died under the box", [] {}, [this] { events->Dead.forceStart(); }},
        {"the battle ended under the box", [] {}, [] { qx_MPMaster::Phase = Phase::NotStarted; }},
    };
    for (const auto& reason : reasons) {
        SceneController::setInputEnabled(SceneController::heroObject(), true);
        events->Dead.forceStop();
        qx_MPMaster::Phase = Phase::Playing;
        reason.before();
        PopupMsgBox::Show("", "Msg");
        reason.meanwhile();
        PopupMsgBox::OkOnClick();
        EXPECT_FALSE(steering()) << reason.why;
    }
}

TEST_F(PopupControls, ARespawnUnderABoxLeavesTheControlsAtRestUntilTheLastBoxGoes) {
    const struct {
        const char* when;
        bool diedBefore;
        /// The busy box of a lost connection, open over the message box's going.
        bool underTheBusyBox;
    } respawns[] = {
        {"died and came back under the box", false, false},
        {"died before the box, came back under it", true, false},
        {"came back under two boxes", false, true},
    };
    for (const auto& respawn : respawns) {
        if (respawn.underTheBusyBox) LoadingBox::getInstance().Open();
        if (respawn.diedBefore) die();
        PopupMsgBox::Show("", "Msg");
        if (!respawn.diedBefore) die();
        this->respawn();
        EXPECT_FALSE(steering()) << respawn.when << ": the hero turns and shoots under the box";
        PopupMsgBox::OkOnClick();
        if (respawn.underTheBusyBox) {
            EXPECT_FALSE(steering()) << respawn.when << ": the busy box is still open";
            LoadingBox::getInstance().Close();
        }
        EXPECT_TRUE(steering()) << respawn.when << ": the controls stay off after the box";
    }
}

TEST_F(PopupControls, APhonesBoxLeavesTheControlsAlone) {
    // Its fingers reach the box beside the touch controls.
    Main::platform = PlatformType::Mobile;
    PopupMsgBox::Show("", "Msg");
    EXPECT_TRUE(input->enabled());
    PopupMsgBox::Hide();
    EXPECT_TRUE(input->enabled());
}

}  // namespace
}  // namespace qv
