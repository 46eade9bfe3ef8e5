/*
 * Feeds touches and wheel turns to a TargetCamera and checks the angles, distance and position
 * that follow, then how a wall behind the target draws the camera in. Each event gets a step of
 * its own, since the camera acts on input as the game steps.
 */
#include "game/battle/TargetCamera.h"

#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// Level with its target and looking along +z.
class TargetCameraTest : public EngineTest {
protected:
    TargetCameraTest() { camera.setTarget(&SceneObject::create("Killer")); }

    void post(const InputEvent& event) {
        Input::post(event);
        step();
    }
    float z() const { return camera.object().position().z; }

    TargetCamera& camera = build("components: [TargetCamera: {initX: 0, initY: 0}]").require<TargetCamera>();
};

TEST_F(TargetCameraTest, DragsAndZoomsWithinItsLimits) {
    step();
    EXPECT_EQ(camera.object().position(), Vec3(0, 1.1f, -2));

    post(TouchEvent{1, TouchPhase::Began, {100, 100}});
    post(TouchEvent{1, TouchPhase::Moved, {160, 600}});
    EXPECT_NEAR(camera.object().eulerAngles().x, 40, 0.01f);
    // Sixty pixels across turn it by 30 degrees, half a degree each. At that rate 500 pixels down
    // would be 250, but the pitch stops at 40.
    EXPECT_NEAR(camera.object().eulerAngles().y, 30, 0.01f);

    post(WheelEvent{-30});
    // Each notch adds one, as the next test shows, so 2 + 30 is cut to 12.
    EXPECT_EQ(camera.distance, 12);
    post(TouchEvent{2, TouchPhase::Began, {200, 600}});
    post(TouchEvent{2, TouchPhase::Moved, {300, 600}});
    post(TouchEvent{2, TouchPhase::Moved, {400, 600}});
    // The gap to the first finger, at x = 160, grows from 40 to 240 and brings the camera 1
    // nearer. Narrowing it to 190 then gives back 0.5.
    EXPECT_EQ(camera.distance, 11);
    post(TouchEvent{2, TouchPhase::Moved, {350, 600}});
    EXPECT_EQ(camera.distance, 11.5f);
}

TEST_F(TargetCameraTest, ComesInFrontOfAWallThatIsNotTooCloseAndBacksOutSlowly) {
    post(WheelEvent{-4});
    SceneObject& wall = build("{layer: Building, position: [0, 1, -1.9], components: [BoxCollider]}");
    step(2);
    // The wall's near face is 1.4 from the target, too close to stand before, so the camera keeps
    // its full 2 + 4 = 6.
    EXPECT_NEAR(z(), -6, 0.01f);

    wall.setPosition({0, 1, -3.5f});
    step();
    // Now the near face is at -3.5 + 0.5 = -3, and a single step brings the camera there. The way
    // back takes about eleven steps for each unit.
    EXPECT_NEAR(z(), -3, 0.05f);

    wall.destroyNow();
    step(11);
    EXPECT_NEAR(z(), -4, 0.05f);
    step(40);
    EXPECT_NEAR(z(), -6, 0.01f);
}

}  // namespace
}  // namespace qv
