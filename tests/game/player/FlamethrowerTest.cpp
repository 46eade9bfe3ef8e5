/*
 * Follows a flamethrower's particles through rest, firing, release and an empty tank, by driving
 * the player's attack and counting the live flames.
 */
#include "engine/render/ParticleSystem.h"
#include "game/player/Flamethrower.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

using FlamethrowerTest = ArmedRigTest;

TEST_F(FlamethrowerTest, FlamesPourOnlyWhileTheTriggerIsHeldWithFuelInTheTank) {
    arm("M4", 0);
    SceneObject& nozzle = build(R"(
name: Nozzle
components: [Flamethrower]
children: [{name: Fire, components: [ParticleSystem: {rate: 50, lifetime: 0.5}]}]
)");
    // Hung on the weapon in hand, whose player's trigger and ammunition then govern the flames.
    nozzle.setParent(&selector().weaponAt(11)->object());
    step();
    const ParticleSystem& fire = *nozzle.findDescendant("Fire")->get<ParticleSystem>();
    EXPECT_EQ(fire.particleCount(), 0) << "burning at rest";

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.5f);
    EXPECT_EQ(fire.rate, Flamethrower::kFlamesPerSecond);
    EXPECT_GT(fire.particleCount(), 10);

    player().Attack.forceStop();
    // Flames live for 0.5 s, so after a full second none may be left of those already in the air.
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "the flames outlived the trigger";

    // The whole magazine, and then the trigger held on an empty tank.
    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(4);
    ASSERT_EQ(player().CurrentWeaponAmmoCount.get(), 0);
    // Forced, so that the trigger counts as held although there is nothing left to fire.
    player().Attack.forceStart();
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "an empty tank still burns";
}

}  // namespace
}  // namespace qv::test
