/*
 * Posts raw key and mouse button events and checks the activities and the move vector that the
 * first-person input sets on the player's hub. Each press made through key is followed by a frame,
 * in which the input reads it. The tests also take away the captured cursor, the keyboard or
 * gameplay as a whole, and expect the input to let go.
 */
#include "kit/input/FirstPersonInput.h"

#include "engine/input/Input.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

class InputTest : public RigTest {
protected:
    InputTest() {
        input.mouse = true;
        placeAt(kZero);
    }

    void key(Key key, bool down) {
        Input::post(KeyEvent{key, down});
        step();
    }
};

TEST_F(InputTest, KeysAndMouseButtonsStartTheActivitiesForAsLongAsTheyAreHeld) {
    struct Case {
        Key key;
        // A pointer to member lets one loop check every binding on the same hub.
        Activity qx_PlayerEventHandler::*activity;
        bool endsOnRelease;
    };
    for (const Case& binding :
         {Case{Key::Space, &qx_PlayerEventHandler::Jump, true}, Case{Key::C, &qx_PlayerEventHandler::Crouch, true},
          Case{Key::LeftShift, &qx_PlayerEventHandler::Run, true},
          Case{Key::MouseLeft, &qx_PlayerEventHandler::Attack, true},
          Case{Key::MouseRight, &qx_PlayerEventHandler::Zoom, true},
          Case{Key::R, &qx_PlayerEventHandler::Reload, false}}) {
        SCOPED_TRACE(static_cast<int>(binding.key));
        Activity& activity = hub.*binding.activity;
        key(binding.key, true);
        EXPECT_TRUE(activity.active());
        key(binding.key, false);
        // Held activities must be over by now. Reload outlives its key: it still runs at 0.6 s and
        // has ended by 1.6 s.
        stepSeconds(0.6f);
        EXPECT_EQ(activity.active(), !binding.endsOnRelease);
        stepSeconds(1);
        EXPECT_FALSE(activity.active());
    }
}

TEST_F(InputTest, WasdMovesAndTheMouseButtonsCountOnlyWhileTheCursorIsCaptured) {
    for (const Key held : {Key::W, Key::D}) Input::post(KeyEvent{held, true});
    step();
    // Two keys at once would give (1, 1); the vector is scaled to length 1, so each part is the
    // root of a half, about 0.707.
    EXPECT_NEAR(hub.InputMoveVector.get().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hub.InputMoveVector.get().y, std::sqrt(0.5f), 1e-4f);
    for (const Key held : {Key::W, Key::D}) Input::post(KeyEvent{held, false});

    input.freeCursor = true;
    step();
    key(Key::MouseLeft, true);
    EXPECT_FALSE(hub.Attack.active());
    key(Key::MouseLeft, false);

    Input::beginTextInput({0, 0, 100, 20});
    key(Key::W, true);
    key(Key::Space, true);
    EXPECT_EQ(hub.InputMoveVector.get(), Vec2(0, 0)) << "keys are letters while a field is typed in";
    EXPECT_FALSE(hub.Jump.active());
    key(Key::W, false);
    key(Key::Space, false);
    Input::endTextInput();
}

TEST_F(InputTest, TurningGameplayOffLetsGoOfWhatTheInputHolds) {
    key(Key::LeftShift, true);
    key(Key::MouseLeft, true);
    Controls::setStick({0, 1});
    step();
    ASSERT_TRUE(hub.Run.active() && hub.Attack.active());

    // The keys and the stick are still held here, so only the flag can end the activities and zero
    // the vector.
    hub.InputAllowGameplay.set(false);
    step();
    EXPECT_FALSE(hub.Run.active());
    EXPECT_FALSE(hub.Attack.active());
    EXPECT_EQ(hub.InputMoveVector.get(), Vec2(0, 0));
    stepSeconds(1);
    EXPECT_LT(glm::length(hub.Velocity.get()), 0.01f);
    // Released by hand, since the test ends with them still down.
    Controls::setStick({0, 0});
    key(Key::LeftShift, false);
    key(Key::MouseLeft, false);
}

}  // namespace
}  // namespace qv::test
