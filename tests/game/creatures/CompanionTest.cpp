#include "engine/navigation/NavArea.h"
#include "game/creatures/Npc.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A wide floor with a companion at its middle and the one it follows somewhere on it.
class CompanionTest : public EngineTest {
protected:
    CompanionTest() {
        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [80, 1, 80], static: true}]}");
        SceneObject::create("Area").add<NavArea>();
        companion.master = master;
        step();
    }
    float apart() const { return glm::length(flattened(master.position() - companion.object().position())); }

    SceneObject& master = build("{name: Master, position: [0, 0, 3]}");
    Npc& companion = build(R"(
components:
  - CapsuleCollider: {center: [0, 0.9, 0], radius: 0.3, height: 1.8}
  - NavAgent
  - Npc: {runSpeed: 3.6}
)")
                         .require<Npc>();
};

TEST_F(CompanionTest, RunsToAMasterWhoHasWalkedOffAndIsPutBesideOneFarAway) {
    master.setPosition({0, 0, 3});
    ASSERT_TRUE(stepUntil([&] { return companion.aiFms->currentState() == AIStateType::AI_ROLE_FOLLOW; }, 1));
    ASSERT_TRUE(stepUntil([&] { return companion.aiFms->currentState() == AIStateType::AI_ROLE_IDLE; }, 5));
    EXPECT_LE(apart(), 2);
    EXPECT_EQ(companion.fms->currentState(), CharacterStateType::IDLE);

    master.setPosition({20, 0, 0});
    const Vec3 from = companion.object().position();
    stepSeconds(0.5f);
    EXPECT_NEAR(apart(), 2, 0.3f) << "put beside its master";
    EXPECT_GT(glm::distance(from, companion.object().position()), 15);
}

// The ground probe reports a miss as the origin, so a place beside the master that lies there is no place to be put.
TEST_F(CompanionTest, IsNotPutBesideItsMasterWhereThatPlaceIsTheOrigin) {
    companion.SetPosition({-14, 0, 0});
    master.setPosition({2, 0, 0});
    stepSeconds(0.5f);
    EXPECT_EQ(companion.aiFms->currentState(), AIStateType::AI_ROLE_FOLLOW);
    EXPECT_NEAR(apart(), 16, 0.3f) << "left where it was";

    master.setPosition({3, 0, 0});
    stepSeconds(0.5f);
    EXPECT_NEAR(apart(), 2, 0.3f) << "put beside a master a step further on";
}

}  // namespace
}  // namespace qv
