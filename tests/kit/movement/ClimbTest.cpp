/*
 * Walks the rig into a ladder and follows it over the top, to a halt, back down and off by a jump.
 * The hub tells whether a climb is active, and the impacts recorded by the fixture tell a fall
 * from a controlled descent.
 */
#include "kit/movement/qx_Climb.h"

#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

/// A ladder up a 4 m wall at z = 2.4 to a floor above.
class ClimbTest : public RigTest {
protected:
    ClimbTest() {
        block({0, 2, 2.5f}, {4, 4, 0.2f});
        // The slab's top is at 3.9 + 0.1 = 4 m, level with the top of the wall.
        block({0, 3.9f, 6}, {4, 0.2f, 7});
        build(
            "{name: Ladder, position: [0, 0, 2], children: [{name: Rungs, position: [0, 0, 1], "
            "components: [qx_Climb: {height: 4}]}]}");
        hub.FallImpact.bind(&controller, [this](float impact) { impacts.push_back(impact); });
        placeAt(kZero);
    }

    std::vector<float> impacts;
};

TEST_F(ClimbTest, TakesHoldWalkingIntoItClimbsAndGetsOffOverTheTop) {
    walk({0, 1}, 1);
    ASSERT_TRUE(hub.Climb.active());
    Controls::setStick({0, 1});
    ASSERT_TRUE(stepUntil([this] { return !hub.Climb.active(); }, 3));
    stepSeconds(1);
    Controls::setStick({0, 0});
    EXPECT_NEAR(feet().y, 4, 0.02f);
    // The wall's far face is at 2.5 + 0.1 = 2.6, so the climber has come right across it.
    EXPECT_GT(feet().z, 2.6f);
    EXPECT_TRUE(hub.Grounded.get());
}

/// A climber who lets go of the stick hangs where he is, and climbs on from there.
TEST_F(ClimbTest, AClimberWhoStopsHangsWhereHeStopped) {
    walk({0, 1}, 1.3f);
    ASSERT_TRUE(hub.Climb.active());
    step();
    const float height = feet().y;
    // The climber has to be well off the ground, or standing at the foot would pass for hanging.
    ASSERT_GT(height, 0.5f);
    stepSeconds(2);
    EXPECT_TRUE(hub.Climb.active());
    EXPECT_NEAR(feet().y, height, 0.01f);
    walk({0, 1}, 0.3f);
    EXPECT_GT(feet().y, height + 0.3f);
}

TEST_F(ClimbTest, ClimbingBackDownEndsWithoutAFallButJumpingOffFalls) {
    walk({0, 1}, 1);
    walk({0, 1}, 0.8f);
    ASSERT_TRUE(hub.Climb.active());
    ASSERT_GT(feet().y, 1.5f);
    Controls::setStick({0, -1});
    ASSERT_TRUE(stepUntil([this] { return !hub.Climb.active(); }, 3));
    Controls::setStick({0, 0});
    stepSeconds(1);
    EXPECT_NEAR(feet().y, 0, 0.02f);
    EXPECT_TRUE(impacts.empty());

    walk({0, 1}, 1);
    ASSERT_TRUE(hub.Climb.active());
    const float height = feet().y;
    hold(Button::Jump, true);
    step(2);
    hold(Button::Jump, false);
    EXPECT_FALSE(hub.Climb.active());
    stepSeconds(2);
    EXPECT_LT(feet().z, 1.8f);
    ASSERT_EQ(impacts.size(), 1u);
    // Impact grows with the metres fallen. More than the height of the climb means that the jump
    // first carried the climber up.
    EXPECT_GT(impacts[0], height * qx_Controller::kImpactPerMetre);
}

}  // namespace
}  // namespace qv::test
