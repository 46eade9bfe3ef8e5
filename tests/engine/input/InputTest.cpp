/*
 * Posts events to Input, lets frames pass and reads back the state that a game would see. Events
 * are taken in by a frame, in the order they were posted, and one frame may leave some of them for
 * the next. Input is reached through static calls, so the last case runs two engines one after the
 * other to show that nothing carries over.
 */
#include "engine/input/Input.h"

#include "engine/app/Engine.h"

#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using InputFrames = EngineTest;

TEST_F(InputFrames, NoPressIsLostWithinOneSlowFrame) {
    for (const bool down : {true, false, true, false}) Input::post(KeyEvent{Key::R, down});
    int presses = 0;
    for (int frame = 0; frame < 5; ++frame) {
        step();
        // Counts the frames in which the key is newly pressed and still down. Were all four events
        // taken in at once, the last release would hide both presses.
        presses += Input::pressed(Key::R) && Input::held(Key::R);
    }
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(Input::held(Key::R));
}

TEST_F(InputFrames, AClickHappensWhereThePointerWas) {
    Input::post(PointerEvent{{10, 10}});
    Input::post(KeyEvent{Key::MouseLeft, true});
    Input::post(PointerEvent{{500, 10}});
    // The move to 500 was posted after the press and has to wait for a later frame, or the click
    // would land there.
    step();
    EXPECT_TRUE(Input::pressed(Key::MouseLeft));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
}

TEST_F(InputFrames, MotionAddsUpWithinAFrameAndIsGoneInTheNext) {
    Input::post(MotionEvent{{3, 1}});
    Input::post(MotionEvent{{4, -2}});
    step();
    EXPECT_EQ(Input::mouseDelta(), Vec2(7, -1));
    step();
    EXPECT_EQ(Input::mouseDelta(), Vec2(0));
}

TEST_F(InputFrames, FingersAreFollowedApartAndLosingTheFocusReleasesEverything) {
    Input::post(KeyEvent{Key::W, true});
    Input::post(TouchEvent{4, TouchPhase::Began, {100, 100}});
    Input::post(TouchEvent{9, TouchPhase::Began, {900, 100}});
    Input::post(TouchEvent{9, TouchPhase::Moved, {920, 100}});
    Input::post(PadAxisEvent{PadAxis::LeftTrigger, 0.8f});
    // Finger 9 comes down in the first frame and moves in the second, so its delta is 920 - 900 =
    // 20 while finger 4 already rests.
    step(2);
    // A trigger stays where it was pulled until it moves again.
    EXPECT_FLOAT_EQ(Input::axis(PadAxis::LeftTrigger), 0.8f);
    EXPECT_EQ(Input::axis(PadAxis::RightTrigger), 0);
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touches()[1].delta, Vec2(20, 0));

    Input::post(FocusEvent{false});
    step();
    EXPECT_TRUE(Input::released(Key::W));
    EXPECT_EQ(Input::axis(PadAxis::LeftTrigger), 0);
    // A finger that is let go stays listed for one frame as Ended, so that its end can be seen,
    // and is gone in the next.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    step();
    EXPECT_TRUE(Input::touches().empty());
}

/// A key, a finger and a capture that an engine ends with, and a release it never took in.
TEST(InputLife, NothingHeldByOneEngineIsHeldInTheNext) {
    {
        Engine first({});
        Input::post(KeyEvent{Key::W, true});
        Input::post(TouchEvent{1, TouchPhase::Began, {100, 100}});
        Input::setCursorCaptured(true);
        first.frame(1.0 / 60);
        ASSERT_TRUE(Input::held(Key::W));
        // No frame of this engine follows, so the release is still waiting when the engine ends.
        Input::post(KeyEvent{Key::W, false});
    }
    Engine second({});
    second.frame(1.0 / 60);
    EXPECT_FALSE(Input::held(Key::W));
    EXPECT_FALSE(Input::released(Key::W));
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_FALSE(Input::cursorCaptured());

    Input::post(TouchEvent{1, TouchPhase::Began, {300, 100}});
    second.frame(1.0 / 60);
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began) << "the same finger comes down anew";
}

}  // namespace
}  // namespace qv
