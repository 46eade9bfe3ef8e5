/*
 * Drives a player rig through death and return on a simulated clock. The fixture sets up one spawn
 * point, a respawner that must use it and a listener that notes each position announced for this
 * rig. A test calls die(), steps time and compares the announcements with the player's state.
 */
#include "kit/spawning/Respawner.h"

#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

class RespawnerTest : public RigTest {
protected:
    RespawnerTest() {
        build("{name: Spawn, position: [6, 0, 4], rotation: [0, 90, 0], components: [qx_SpawnPoint]}");
        respawner = &rig.add<Respawner>([](Respawner& added) {
            added.spawnMode = Respawner::SpawnMode::SpawnPoint;
            // Equal bounds leave no random spread: the wait is 2 seconds, so nothing has happened
            // after 1.9 and the player is back by 2.1.
            added.MinRespawnTime = added.MaxRespawnTime = 2;
        });
        GlobalEvents::TransmitRespawn.connect(&controller, [this](SceneObject& object, const Placement& placement) {
            if (&object == &rig) announced.push_back(placement.position);
        });
        placeAt({-3, 5, 0});
    }

    void die() {
        hub.Dead.forceStart();
        hub.InputAllowGameplay.set(false);
        respawner->Die();
    }

    Respawner* respawner = nullptr;
    std::vector<Vec3> announced;
};

TEST_F(RespawnerTest, BringsThePlayerBackAtASpawnPointInControlAndStandingStill) {
    stepSeconds(1);
    die();
    stepSeconds(1.9f);
    EXPECT_TRUE(announced.empty());
    stepSeconds(0.2f);

    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NEAR(glm::distance(feet(), Vec3(6, 0.03f, 4)), 0, 0.05f);
    EXPECT_NEAR(hub.Rotation.get().y, 90, 0.01f);
    EXPECT_TRUE(hub.InputAllowGameplay.get());
    stepSeconds(1);
    EXPECT_LT(glm::length(hub.Velocity.get()), 0.01f);
    EXPECT_TRUE(hub.Grounded.get());
}

TEST_F(RespawnerTest, OnlyTheMasterKeepsTheWaitAndAnInactiveObjectStillComesBack) {
    qx_Gameplay::IsMultiplayer = true;
    qx_Gameplay::setMaster(false);
    die();
    stepSeconds(3);
    EXPECT_TRUE(announced.empty());

    qx_Gameplay::setMaster(true);
    Respawner::resetAll();
    rig.setActive(false);
    stepSeconds(2.1f);
    EXPECT_TRUE(rig.active());
    EXPECT_EQ(announced.size(), 1u);
    // The flag is static and outlives the fixture, so it is put back here for the tests that
    // follow.
    qx_Gameplay::IsMultiplayer = false;
}

}  // namespace
}  // namespace qv::test
