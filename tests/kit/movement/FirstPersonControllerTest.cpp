/*
 * Drives the first-person controller with stick and buttons through blocks set up for the purpose,
 * and judges it by where the feet end up and what the hub reports. A step is a sixtieth of a
 * second, so walk takes seconds while step takes frames. Speeds, jump height and the body's radius
 * of 0.35 m recur as numbers in the expectations, so changing them in the controller means
 * changing them here. The time scale and held buttons outlast a step and have to be put back.
 */
#include "kit/movement/FirstPersonController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "kit/input/Controls.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

using ControllerTest = RigTest;

TEST_F(ControllerTest, WalksRunsCrouchesAndBacksAtTheSpeedsOfItsStates) {
    struct Case {
        const char* name;
        Vec2 stick;
        std::optional<Button> button;
        float speed;
    };
    for (const Case& gait : {Case{"walk", {0, 1}, {}, 4.4f}, Case{"run", {0, 1}, Button::Run, 7},
                             Case{"crouch", {0, 1}, Button::Crouch, 2}, Case{"back", {0, -1}, {}, -3.52f},
                             Case{"sideways", {1, 0}, {}, 4.4f}}) {
        SCOPED_TRACE(gait.name);
        placeAt(kZero, 90);
        if (gait.button) hold(*gait.button, true);
        // The first second brings the rig up to speed and is not measured; the second one then
        // covers as many metres as the speed in metres a second.
        walk(gait.stick, 1);
        const Vec3 start = feet();
        walk(gait.stick, 1);
        const Vec3 travel = feet() - start;
        if (gait.button) hold(*gait.button, false);
        // Gives the rig time to stop and stand up again before the next gait.
        step(40);
        // Facing +x, forward is +x and right is -z.
        EXPECT_NEAR(gait.stick.x != 0 ? -travel.z : travel.x, gait.speed, 0.05f);
        EXPECT_NEAR(feet().y, 0, 0.01f);
    }
}

TEST_F(ControllerTest, SlidesAlongAWallAndRoundACornerWithoutStopping) {
    // The near face of this wall is at x = 1 - 0.25 = 0.75 and that of the next at z = 20.25 -
    // 0.25 = 20. The body's centre stays 0.35 short of either, at x = 0.4 and then z = 19.65.
    block({1, 1.5f, 10}, {0.5f, 3, 20});
    block({-20, 1.5f, 20.25f}, {42, 3, 0.5f});
    placeAt({0, 0, 0.5f});

    walk({0.6f, 0.8f}, 2);
    EXPECT_NEAR(feet().x, 0.75f - 0.35f, 0.05f);
    EXPECT_GT(feet().z, 6);
    walk({-0.8f, 0.6f}, 6);
    EXPECT_LT(feet().x, -5);
    EXPECT_NEAR(feet().z, 20 - 0.35f, 0.05f);
}

TEST_F(ControllerTest, ClimbsStairsAndGentleSlopesButNotASteepOne) {
    // Each block is 0.3 m higher and starts 0.35 m further on than the last, so the sixth has its
    // top at 6 * 0.3 = 1.8 m.
    for (int stair = 0; stair < 6; ++stair) block({0, 0.15f + 0.3f * stair, 6 + 0.35f * stair}, {3, 0.3f, 8});
    block({10, 0, 10}, {3, 0.2f, 20}, {-30, 0, 0});
    block({20, 0, 10}, {3, 0.2f, 20}, {-60, 0, 0});

    placeAt(kZero);
    walk({0, 1}, 2);
    EXPECT_NEAR(feet().y, 1.8f, 0.02f);
    walk({0, -1}, 4);
    EXPECT_NEAR(feet().y, 0, 0.02f);

    placeAt({10, 0, 8});
    walk({0, 1}, 2);
    step(30);
    EXPECT_GT(feet().y, 2.5f);
    // After coming to rest on the 30 degree slope the rig must stay put for a second and not creep
    // downhill.
    const Vec3 stood = feet();
    step(60);
    EXPECT_LT(glm::distance(feet(), stood), 0.02f);

    placeAt({20, 0, 2});
    walk({0, 1}, 3);
    EXPECT_LT(feet().y, 0.5f);
}

TEST_F(ControllerTest, JumpsOncePerPressAsHighAsItsForceAllows) {
    placeAt(kZero);
    float highest = 0;
    int takeOffs = 0;
    bool wasGrounded = true;
    hold(Button::Jump, true);
    // A jump of 6.6 m/s under a gravity of 20 lasts 0.66 s, so three seconds with the button held
    // would show a repeated jump several times over.
    for (int frame = 0; frame < 180; ++frame) {
        step();
        highest = std::max(highest, feet().y);
        // Adds one for a frame in which the ground is lost, not for the frames spent in the air.
        takeOffs += wasGrounded && !hub.Grounded.get();
        wasGrounded = hub.Grounded.get();
    }
    hold(Button::Jump, false);
    // v² / 2g, less a little for the steps.
    EXPECT_NEAR(highest, 6.6f * 6.6f / 40, 0.06f);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_TRUE(hub.MotorJumpDone.get());
}

/// The speed of a jump is in game time, so that slow motion slows it without flattening it; a jump begun while the
/// game stands still goes as high once it runs again.
TEST_F(ControllerTest, AJumpReachesTheSameHeightAtAnyTimeScale) {
    for (const float scale : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(scale);
        placeAt(kZero);
        step(10);
        Time::setScale(scale);
        hold(Button::Jump, true);
        step(2);
        hold(Button::Jump, false);
        // At a scale of 0 the jump begins while the game stands still and would never rise, so the
        // flight itself runs at a quarter speed at least.
        Time::setScale(std::max(scale, 0.25f));
        float highest = 0;
        // The height test keeps the loop from ending before take-off, while the rig is still
        // grounded. The 360 frames are enough for the slowest flight: 0.66 / 0.25 = 2.64 s, or
        // about 158 frames.
        for (int frame = 0; frame < 360 && (highest == 0 || !hub.Grounded.get()); ++frame) {
            step();
            highest = std::max(highest, feet().y);
        }
        Time::setScale(1);
        EXPECT_NEAR(highest, 6.6f * 6.6f / 40, 0.06f);
        EXPECT_TRUE(isFinite(hub.Velocity.get()));
    }
}

TEST_F(ControllerTest, StaysCrouchedUnderALowRoofUntilThereIsRoomToStand) {
    // The underside of the roof is at 2.05 - 0.5 = 1.55 m and it spans z from 3 to 7. Crouched at
    // 2 m/s, 2.5 s bring the rig to its middle.
    block({0, 2.05f, 5}, {4, 1, 4});
    placeAt(kZero);
    hold(Button::Crouch, true);
    walk({0, 1}, 2.5f);
    ASSERT_NEAR(feet().z, 5, 0.5f);
    hold(Button::Crouch, false);
    step(30);
    EXPECT_TRUE(hub.Crouch.active());
    EXPECT_NEAR(hub.Height.get(), controller.crouchingHeight, 1e-4f);

    // Still crouched, the rig covers about 3 m and comes out beyond z = 7, where it rises without
    // another press.
    walk({0, 1}, 1.5f);
    step(30);
    EXPECT_FALSE(hub.Crouch.active());
    EXPECT_NEAR(hub.Height.get(), controller.standingHeight, 1e-4f);
}

TEST_F(ControllerTest, ReportsTheFallWhenItLandsAndNotWhenItWalksOntoOtherGround) {
    block({0, 0.1f, 6}, {2, 0.2f, 8});
    std::vector<float> impacts;
    hub.FallImpact.bind(&controller, [&](float impact) { impacts.push_back(impact); });

    for (const float height : {6.f, 20.f}) {
        // The falls take place at x = 10, clear of the low block that the walk below steps onto.
        placeAt({10, height, 0});
        stepSeconds(3);
    }
    placeAt(kZero);
    walk({0, 1}, 1.5f);
    ASSERT_NEAR(feet().y, 0.2f, 0.01f);

    // Two falls give two reports; stepping up onto the 0.2 m block adds none.
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_NEAR(impacts[0], 6 * qx_Controller::kImpactPerMetre, 0.01f);
    EXPECT_NEAR(impacts[1], 20 * qx_Controller::kImpactPerMetre, 0.01f);
    EXPECT_GT(hub.FallSpeed.get(), -1);
}

/// Seeded wandering among walls, corners, stairs, slopes and a low roof, with running, jumping and crouching.
TEST_F(ControllerTest, NeverLeavesTheArenaNorGetsStuckInTenMinutesOfWandering) {
    constexpr float kHalf = 12;
    for (const float side : {-1.f, 1.f}) {
        block({side * (kHalf + 0.5f), 3, 0}, {1, 6, 2 * kHalf + 2});
        block({0, 3, side * (kHalf + 0.5f)}, {2 * kHalf + 2, 6, 1});
    }
    for (int stair = 0; stair < 5; ++stair) block({-6, 0.15f + 0.3f * stair, -8 + 0.35f * stair}, {3, 0.3f, 4});
    block({6, 0.5f, 6}, {4, 0.2f, 6}, {-25, 0, 0});
    block({6, 2.2f, -6}, {4, 0.4f, 4});
    block({0, 1, 0}, {1, 2, 1}, {0, 45, 0});
    block({-3, 1, 4}, {2, 2, 0.3f}, {0, 30, 0});
    block({-3.6f, 1, 5}, {0.3f, 2, 2});
    placeAt({0, 0, -3});

    const double start = Time::now();
    // A fixed seed repeats the same wandering on each run, so a failure can be reproduced.
    Random random(17);
    float farthest = 0;
    float lowest = 0;
    for (int move = 0; move < 600; ++move) {
        hub.Rotation.set({0, random.between(-180, 180)});
        hold(Button::Run, random.chance(0.5f));
        hold(Button::Crouch, random.chance(0.15f));
        hold(Button::Jump, random.chance(0.4f));
        // The stick always points at least partly ahead, so the rig keeps pressing into whatever
        // it meets.
        Controls::setStick({random.between(-1, 1), random.between(0.3f, 1)});
        for (int frame = 0; frame < 60; ++frame) {
            step();
            farthest = std::max({farthest, std::abs(feet().x), std::abs(feet().z)});
            lowest = std::min(lowest, feet().y);
        }
    }
    // The walls' inner faces are at 12 and the body's radius keeps its centre near 11.65. The
    // lower bound proves that the wandering did put the walls to the test.
    EXPECT_LT(farthest, kHalf);
    EXPECT_GT(farthest, kHalf - 0.5f) << "never reached the walls";
    EXPECT_NEAR(Time::now() - start, 600, 1);
    EXPECT_GT(lowest, -0.01f);

    // Not wedged anywhere: it can walk out into the open.
    for (Button button : {Button::Run, Button::Crouch, Button::Jump}) hold(button, false);
    Controls::setStick({0, 0});
    stepSeconds(1);
    const Vec3 toOpen = Vec3(3, 0, -9) - feet();
    hub.Rotation.set({0, yawOf(toOpen)});
    const Vec3 before = feet();
    walk({0, 1}, 1);
    // An unhindered second covers up to 4.4 m. Asking for 1.5 leaves room for getting up to speed
    // or sliding round something on the way.
    EXPECT_GT(glm::distance(flattened(feet()), flattened(before)), 1.5f);
}

}  // namespace
}  // namespace qv::test
