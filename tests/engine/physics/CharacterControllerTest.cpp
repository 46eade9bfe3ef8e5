/*
 * Walks a character controller through small courses of blocks and checks where its feet end up.
 * The fixture plays the part of the game's movement code: walk adds gravity to a vertical speed,
 * hands the controller one displacement per physics step and reads the result to decide whether
 * that speed ends. The vertical speed outlives a walk, which is how a case can start a jump before
 * the next one.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

/// Every case runs among boxes and again among triangles.
class Walking : public testing::TestWithParam<bool> {
protected:
    Walking() { block({0, -0.5f, 0}, {200, 1, 200}); }
    ~Walking() override { World::shutDown(); }

    Collider& block(Vec3 center, Vec3 size, Vec3 angles = kZero, bool isStatic = true) {
        return (GetParam() ? addMeshBlock : addBlock)(center, size, angles, isStatic);
    }

    // Half a second of standing lets the controller settle on the ground before a case begins.
    void placeAt(Vec3 position) {
        person.setPosition(position);
        walk(kZero, 0.5f);
    }

    void walk(Vec3 velocity, float seconds) {
        framesInAir = 0;
        simulate(seconds, [&] {
            rising += physics::kGravity.y * Time::kPhysicsStep;
            const MoveResult result = controller.move((velocity + kUp * rising) * Time::kPhysicsStep);
            // Without this, gravity would add up while standing, and stepping off an edge would
            // start with a plunge.
            if (result.grounded || result.hitCeiling) rising = 0;
            framesInAir += !result.grounded;
        });
    }

    Vec3 feet() const { return person.position(); }

    SceneObject& person = SceneObject::create("Person");
    // Initialised from person, so it has to be declared after it.
    CharacterController& controller = person.add<CharacterController>();
    float rising = 0;
    int framesInAir = 0;
};

INSTANTIATE_TEST_SUITE_P(, Walking, testing::Bool(), [](auto info) { return info.param ? "OnMeshes" : "OnBoxes"; });

TEST_P(Walking, SlidesAlongAWallOfManyPiecesAtFullSpeed) {
    for (int piece = 0; piece < 12; ++piece) block({1, 2, piece * 2.f}, {1, 4, 2});
    placeAt({0, 1, 0});

    walk({3, 0, 5}, 4);

    // The wall's face is at x = 0.5, so the feet are held 0.42 away from it, while z still gains
    // the full 5 * 4 = 20 across the joints between pieces.
    EXPECT_NEAR(feet().x, 0.08, 0.02);
    EXPECT_NEAR(feet().y, 0, 0.01);
    EXPECT_NEAR(feet().z, 20, 0.2);
    EXPECT_EQ(framesInAir, 0);
}

TEST_P(Walking, ClimbsLowStepsAtAnySpeedButNoHighOne) {
    // Six steps, each 0.3 high and 0.35 deep, end at a height of 6 * 0.3 = 1.8.
    for (int step = 0; step < 6; ++step) block({0, 0.15f + 0.3f * step, 12 + 0.35f * step}, {4, 0.3f, 20});
    block({10, 0.3f, 12}, {4, 0.6f, 20});

    for (const float speed : {1.f, 4.f, 8.f}) {
        SCOPED_TRACE(speed);
        placeAt(kZero);
        // Dividing by the speed makes the distance 8 at each of the three speeds.
        walk({0, 0, speed}, 8 / speed);
        EXPECT_NEAR(feet().y, 1.8, 0.02);
        EXPECT_GT(feet().z, 7);
        walk({0, 0, -speed}, 9 / speed);
        EXPECT_NEAR(feet().y, 0, 0.02);
        EXPECT_LE(framesInAir, 10);

        placeAt({10, 0, 0});
        walk({0, 0, speed}, 8 / speed);
        EXPECT_NEAR(feet().y, 0, 0.02);
    }
}

TEST_P(Walking, StandsOnAGentleSlopeAndSlipsOffASteepOne) {
    block({0, 0, 4}, {4, 0.2f, 30}, {-35, 0, 0});
    block({10, 0, 4}, {4, 0.2f, 30}, {-60, 0, 0});

    placeAt(kZero);
    walk({0, 0, 5}, 2);
    const Vec3 stood = feet();
    walk(kZero, 1);
    EXPECT_GT(stood.y, 2.5);
    EXPECT_LT(glm::distance(feet(), stood), 0.01);
    walk({0, 0, -7}, 2);
    // walk starts the count anew, so this covers the way down alone: the feet must follow the
    // slope and not leave it in hops.
    EXPECT_EQ(framesInAir, 0);

    placeAt({10, 0, 0});
    walk({0, 0, 7}, 3);
    EXPECT_LT(feet().y, 0.4);
    // The steep surface is at about 4.5 here, so the person drops onto it and has to slide to the
    // ground.
    placeAt({10, 6, 6.5f});
    walk(kZero, 2);
    EXPECT_LT(feet().y, 0.1);
}

TEST_P(Walking, CrouchesUnderALowRoofAndCannotRiseThere) {
    // Its underside is at 1.8 - 0.5 = 1.3, which leaves room for a height of 1.2 but not for 1.8.
    block({0, 1.8f, 4}, {4, 1, 4});
    placeAt(kZero);
    walk({0, 0, 4}, 1);
    EXPECT_LT(feet().z, 2);

    controller.setHeight(1.1f);
    EXPECT_TRUE(controller.hasRoomFor(1.2f));
    walk({0, 0, 4}, 0.5f);
    EXPECT_GT(feet().z, 3);
    EXPECT_FALSE(controller.hasRoomFor(1.8f));
}

TEST_P(Walking, RidesMovingGround) {
    SceneObject& lift = block({0, 2, 0}, {3, 0.2f, 3}, kZero, false).object();
    placeAt({0, 2.2f, 0});

    for (const Vec3 velocity : {Vec3(3, 2, 0), Vec3(0, -2, 3)}) {
        for (int frame = 0; frame < 60; ++frame) {
            lift.setPosition(lift.position() + velocity / 60.f);
            walk(kZero, Time::kPhysicsStep);
            ASSERT_TRUE(controller.grounded());
        }
    }

    // The lift goes up by 2 and down again while moving 3 along x and then 3 along z; its top is
    // 0.1 above its centre.
    EXPECT_LT(glm::distance(feet(), Vec3(3, 2.1f, 3)), 0.05);
}

TEST_P(Walking, NeverLeavesOrSticksInAClutteredRoomWithThinWalls) {
    for (const float side : {-6.f, 6.f}) {
        block({side, 10, 0}, {0.05f, 20, 13});
        block({0, 10, side}, {13, 20, 0.05f});
    }
    // The fixed seed gives the same room and the same legs in each run.
    Random random(7);
    for (int i = 0; i < 14; ++i) block(flattened(random.inSphere()) * 7.f, Vec3(1.2f), random.inSphere() * 90.f);
    placeAt({0, 4, 0});

    int legsWithoutHeadway = 0;
    for (int leg = 0; leg < 400; ++leg) {
        const Vec3 start = feet();
        if (controller.grounded() && random.chance(0.3f)) rising = 5;
        // One leg in five goes at 200, far enough in a step to jump clean over a wall 0.05 thick
        // if the way between were not looked at.
        walk(normalized(flattened(random.direction())) * (leg % 5 ? 6.f : 200.f), 0.3f);
        ASSERT_TRUE((Bounds{{-5.65f, -0.02f, -5.65f}, {5.65f, 15, 5.65f}}.contains(feet()))) << leg;
        // A single leg may well end against a wall; eight in a row without headway count as stuck.
        legsWithoutHeadway = glm::distance(start, feet()) < 0.05f ? legsWithoutHeadway + 1 : 0;
        ASSERT_LT(legsWithoutHeadway, 8) << leg;
    }
}

}  // namespace
}  // namespace qv::test
