/*
 * Feeds mouse motion, recoil, zoom, walking and jolts to a first-person rig and checks how the
 * view answers. Two things are measured throughout: the aim, held in the event handler's Rotation,
 * and the pose of the camera object, which adds kicks, bob and shakes on top. Most tests step
 * through a disturbance while keeping the extremes, then wait and check that the view has settled.
 */
#include "kit/camera/FirstPersonCamera.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

// Euler angles run from 0 to 360, so a view 3 degrees above the horizon reads 357; this turns it
// into -3. Looking up is negative.
float signedPitch(const SceneObject& object) {
    const float pitch = object.eulerAngles().x;
    return pitch > 180 ? pitch - 360 : pitch;
}

class CameraTest : public RigTest {
protected:
    CameraTest() {
        // Set before placeAt(), whose ten steps give the input time to capture the cursor.
        input.mouse = true;
        placeAt(kZero);
    }

    float yaw() const { return hub.Rotation.get().y; }
    float pitch() const { return hub.Rotation.get().x; }
};

TEST_F(CameraTest, TurnsByTheMouseCountsWhateverTheFrameRate) {
    ASSERT_TRUE(Input::cursorCaptured());
    // Ten events in one frame, then one event in each of ten frames: both add up to 100 by 40
    // counts, so the second round must double the angles of the first.
    for (int event = 0; event < 10; ++event) Input::post(MotionEvent{{10, 4}});
    step();
    const float yawInOneFrame = yaw();
    const float pitchInOneFrame = pitch();
    for (int frame = 0; frame < 10; ++frame) {
        Input::post(MotionEvent{{10, 4}});
        step();
    }
    EXPECT_GT(yawInOneFrame, 5);
    EXPECT_NEAR(yaw(), 2 * yawInOneFrame, 1e-3f);
    EXPECT_NEAR(pitch(), 2 * pitchInOneFrame, 1e-3f);
    EXPECT_GT(pitch(), 0) << "moving the mouse towards oneself looks down";
    EXPECT_NEAR(rig.eulerAngles().y, yaw(), 1e-3f);
}

TEST_F(CameraTest, CapturesTheCursorOnlyInPlay) {
    // One way to let go of the cursor and the way to undo it, so that each case starts from a
    // captured cursor.
    struct Case {
        const char* name;
        std::function<void()> free;
        std::function<void()> restore;
    };
    const Case cases[] = {
        {"gameplay off", [this] { hub.InputAllowGameplay.set(false); }, [this] { hub.InputAllowGameplay.set(true); }},
        {"alt held",
         [] {
             Input::post(KeyEvent{Key::LeftAlt, true});
         },
         [] {
             Input::post(KeyEvent{Key::LeftAlt, false});
         }},
        {"input disabled", [this] { input.setEnabled(false); }, [this] { input.setEnabled(true); }},
        {"free cursor", [this] { input.freeCursor = true; }, [this] { input.freeCursor = false; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.free();
        step(2);
        EXPECT_FALSE(Input::cursorCaptured());
        // Motion that arrives while the cursor is free must not turn the view, not even slightly,
        // hence the exact comparison.
        Input::post(MotionEvent{{50, 0}});
        const float before = yaw();
        step();
        EXPECT_EQ(yaw(), before);
        test.restore();
        step(2);
        EXPECT_TRUE(Input::cursorCaptured());
    }
}

TEST_F(CameraTest, RecoilKicksTheViewAndLeavesItsLastingShareInTheAimUntilTheBurstEnds) {
    const float lookAhead = camera.object().eulerAngles().x;
    camera.addRecoil({4, 0, 0});
    float highest = 0;
    for (int frame = 0; frame < 15; ++frame) {
        step();
        // The sign is flipped because up is negative, so this keeps the highest point of the kick.
        highest = std::max(highest, -signedPitch(camera.object()));
    }
    // The aim takes on only the lasting share of the 4 degrees; the rest of the kick shows in the
    // camera object alone.
    EXPECT_NEAR(pitch(), -4 * camera.lastingRecoilShare, 0.02f);
    EXPECT_GT(highest, 2.5f);
    EXPECT_NEAR(-signedPitch(camera.object()), 4 * camera.lastingRecoilShare, 0.15f) << "the kick is all but over";
    EXPECT_EQ(lookAhead, 0);

    stepSeconds(2);
    EXPECT_NEAR(pitch(), 0, 0.01f) << "the aim comes back down after the shot";
    EXPECT_NEAR(signedPitch(camera.object()), 0, 0.05f);
}

TEST_F(CameraTest, ABurstClimbsAsItFiresAndGivesBackOnlyWhatThePlayerDidNotPullDown) {
    const auto burst = [this] {
        // Six steps between shots make ten shots a second, too quick for the aim to start coming
        // back down.
        for (int shot = 0; shot < 20; ++shot) {
            camera.addRecoil({1.1f, 0.24f, 0});
            step(6);
        }
    };
    burst();
    // With the six steps after the last shot this makes 15, the same wait as after the single shot
    // in the test above.
    step(9);
    const float climbed = -pitch();
    // Twenty shots of 1.1 make 22 degrees of recoil, of which the lasting share must all still be
    // in the aim.
    EXPECT_NEAR(climbed, 20 * 1.1f * camera.lastingRecoilShare, 0.05f) << "nothing comes back between shots";
    EXPECT_GT(yaw(), 20 * 0.24f * camera.lastingRecoilShare - 0.05f);
    stepSeconds(2);
    EXPECT_NEAR(pitch(), 0, 0.02f);
    EXPECT_NEAR(yaw(), 0, 0.02f);

    // Pulled down by the mouse as it climbs, and then a little further: the view stays where the player put it.
    burst();
    // Ends once the aim is a degree below the horizon, so the mouse has taken back more than the
    // whole climb and there is nothing left to return.
    while (pitch() < 1) {
        Input::post(MotionEvent{{0, 2}});
        step();
    }
    const float pulled = pitch();
    stepSeconds(2);
    EXPECT_NEAR(pitch(), pulled, 0.01f) << "nothing more is given back than the player left up";
}

TEST_F(CameraTest, EasesIntoTheZoomedFieldOfView) {
    Camera& lens = *camera.object().get<Camera>();
    camera.RenderingFieldOfView = 20;
    step(3);
    // After three frames the view is still wider than 30, so it eases towards 20 and does not
    // jump.
    EXPECT_GT(lens.fieldOfView, 30);
    float narrowest = lens.fieldOfView;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        // The last value alone would not show a dip below 20 on the way, so the least one is kept.
        narrowest = std::min(narrowest, lens.fieldOfView);
    }
    EXPECT_NEAR(lens.fieldOfView, 20, 0.2f);
    EXPECT_GT(narrowest, 19.99f) << "it settles without overshooting";
}

TEST_F(CameraTest, BobsAndCountsFootfallsOnlyWhileItWalks) {
    int footfalls = 0;
    camera.footfall.bind(&camera, [&] { ++footfalls; });
    float lowest = 10;
    float highest = 0;
    Controls::setStick({0, 1});
    // Half a second to get up to speed; steps taken meanwhile are dropped from the count.
    stepSeconds(0.5f);
    footfalls = 0;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        const float eyes = camera.object().position().y - rig.position().y;
        lowest = std::min(lowest, eyes);
        highest = std::max(highest, eyes);
    }
    Controls::setStick({0, 0});
    // 8.8 m in two seconds, at 0.95 m a step.
    EXPECT_NEAR(footfalls, 9, 1);
    // The eyes swing through bob.y from their lowest to their highest point.
    EXPECT_NEAR(highest - lowest, camera.bob.y, 0.005f);

    // The rig needs a moment to come to a halt, and footfalls on the way are not counted.
    stepSeconds(1);
    footfalls = 0;
    stepSeconds(2);
    EXPECT_EQ(footfalls, 0);
    EXPECT_NEAR(camera.object().position().y - rig.position().y, camera.PositionOffset.y, 0.005f);
}

TEST_F(CameraTest, ShakesAndJoltsGiveWayAndSettleBackOnTheAim) {
    struct Case {
        const char* name;
        std::function<void()> jolt;
        // True if the jolt turns the view away from the aim, false if it pushes the eyes down
        // instead.
        bool turns;
    };
    const Case cases[] = {
        {"bomb", [this] { hub.CameraBombShake.send(1); }, true},
        {"earthquake",
         [this] {
             hub.CameraEarthQuake.TryStart({1, 1, 1.5f});
         },
         true},
        {"head", [this] { hub.HeadImpact.send(1); }, true},
        {"stomp", [this] { hub.CameraGroundStomp.send(1); }, false},
        {"landing", [this] { hub.FallImpact.send(1); }, false},
    };
    // The rig stands at yaw 0 and pitch 0, so the angle to kForward is the whole deviation from
    // the aim.
    const auto offAim = [this] { return angleBetween(camera.object().forward(), kForward); };
    const auto eyeHeight = [this] { return camera.object().position().y - rig.position().y; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Read anew for each case, which works because the case before has had time to settle.
        const float rest = eyeHeight();
        test.jolt();
        float widest = 0;
        float lowest = rest;
        for (int frame = 0; frame < 30; ++frame) {
            step();
            widest = std::max(widest, offAim());
            lowest = std::min(lowest, eyeHeight());
        }
        if (test.turns) {
            EXPECT_GT(widest, 0.5f);
        } else {
            EXPECT_LT(lowest, rest - 0.05f);
        }
        // With the 30 frames above, the view has three seconds from the jolt to come to rest.
        stepSeconds(2.5f);
        EXPECT_LT(offAim(), 0.05f);
        EXPECT_NEAR(eyeHeight(), rest, 0.005f);
    }
    EXPECT_FALSE(hub.CameraEarthQuake.active()) << "a quake ends when its seconds are up";
}

}  // namespace
}  // namespace qv::test
