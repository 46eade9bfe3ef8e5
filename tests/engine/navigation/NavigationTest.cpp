/*
 * Builds a small yard of solids with a NavArea and checks the paths, straight walks and random
 * points found on it, then lets agents walk there. The path cases ask the navigation functions
 * directly; the agent cases set destinations, simulate some seconds and check distances on the way
 * as well as at the end.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/NavObstacle.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

/// A yard with a wall across its middle that is open at the east end, a roof with no way up, and a ramp to a deck.
class Navigation : public WorldTest {
protected:
    Navigation() {
        addMeshBlock({0, -0.5f, 0}, {40, 1, 40});
        // Spans x from -20 to 10 while the ground goes on to 20, which leaves the way round at x >
        // 10.
        addMeshBlock({-5, 2, 0}, {30, 4, 0.3f});
        addBlock({-12, 2, 12}, {6, 4, 6});
        addBlock({-12, 1, -16}, {6, 2, 6});
        // 6.4 long at 18.4 degrees, it rises by about 2, the height of the deck, whose edge it
        // meets at x = -9.
        addBlock({-6, 0.9f, -16}, {6.4f, 0.2f, 3}, {0, 0, -18.4f});
        SceneObject::create("Area").add<NavArea>();
    }

    static NavAgent& addAgent(Vec3 position) {
        SceneObject& object = SceneObject::create("Agent");
        object.setPosition(position);
        return object.add<NavAgent>();
    }
};

TEST_F(Navigation, PathsGoRoundWallsAndEndAsNearAsTheyCan) {
    const auto round = navigation::findPath({0, 0, -3}, {0, 0, 3});
    ASSERT_TRUE(round && round->complete);
    // Two legs of 10 across and 3 along measure 20.9 together; the rest is the distance kept from
    // the wall's end.
    EXPECT_NEAR(round->length(), 22.5, 1.5);

    const auto toRoof = navigation::findPath({0, 0, 5}, {-10, 4, 12});
    ASSERT_TRUE(toRoof);
    EXPECT_FALSE(toRoof->complete);
    // The roof's east edge is at x = -9, so the path ends on the ground about 0.5 beside it.
    EXPECT_NEAR(toRoof->corners.back().x, -8.5, 0.4);

    EXPECT_FALSE(navigation::findPath({100, 0, 0}, kZero));
    EXPECT_NEAR(navigation::walkStraight({0, 0, -3}, {0, 0, 3})->z, -0.65, 0.25);
    // The roof is at 4 and cannot be reached from here; the deck at 2 can, hence the bound of 3.
    for (int draw = 0; draw < 200; ++draw) ASSERT_LT(navigation::randomPoint({0, 0, 5})->y, 3);
}

TEST_F(Navigation, AnAgentWalksToItsGoalWithItsFeetOnTheGround) {
    NavAgent& agent = addAgent({0, 0, 5});
    const Vec3 deck{-13, 2, -16};
    ASSERT_TRUE(agent.setDestination(deck));

    simulate(15, [&] {
        const auto ground = physics::castRay({agent.object().position() + kUp, -kUp}, 2);
        ASSERT_NEAR(ground.value().distance, 1, 0.15);
    });

    EXPECT_LT(glm::distance(agent.object().position(), deck), 0.15);
    EXPECT_LT(agent.remainingDistance(), 0.2);

    // Having arrived, the agent must stay where it is put and not walk back to its old goal.
    agent.object().setPosition({5, 0, 10});
    simulate(1);
    EXPECT_LT(glm::distance(agent.object().position(), Vec3(5, 0, 10)), 0.3);
}

TEST_F(Navigation, AgentsPassEachOtherAndGoRoundAnObstacle) {
    NavAgent& east = addAgent({0, 0, 10});
    NavAgent& west = addAgent({16, 0, 10});
    SceneObject& barrel = SceneObject::create("Barrel");
    barrel.setPosition({4, 0, 10});
    barrel.add<NavObstacle>();
    east.looksAhead = west.looksAhead = true;
    east.setDestination(west.object().position());
    west.setDestination(east.object().position());

    simulate(8, [&] {
        ASSERT_GT(glm::distance(east.object().position(), west.object().position()), 0.7);
        ASSERT_GT(glm::distance(east.object().position(), barrel.position()), 0.7);
    });

    EXPECT_LT(east.remainingDistance() + west.remainingDistance(), 0.4);
}

}  // namespace
}  // namespace qv::test
