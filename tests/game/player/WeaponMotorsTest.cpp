#include "engine/audio/SoundSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/player/Chainsaw.h"
#include "game/player/Flamethrower.h"
#include "game/player/Minigun.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

class WeaponMotorsTest : public ArmedRigTest {
protected:
    /// A model in the rifle's place with its moving part, and the motor at its muzzle.
    SceneObject& mount(std::string_view motor, std::string_view part) {
        arm("M4", 0);
        SceneObject& model = build(fmt::format(R"(
name: Model
children:
  - {{name: {}, components: [MeshRenderer: {{mesh: Quad}}]}}
  - {{name: Muzzle, children: [{{name: Motor, components: [{}]}}]}}
)",
                                               part, motor));
        model.setParent(&selector().weaponAt(11)->object());
        step();
        return *model.findDescendant("Motor");
    }
};

using FlamethrowerTest = ArmedRigTest;

TEST_F(FlamethrowerTest, FlamesPourOnlyWhileTheTriggerIsHeldWithFuelInTheTank) {
    arm("M4", 0);
    SceneObject& nozzle = build(R"(
name: Nozzle
components: [Flamethrower]
children: [{name: Fire, components: [ParticleSystem: {rate: 50, lifetime: 0.5}]}]
)");
    nozzle.setParent(&selector().weaponAt(11)->object());
    step();
    const ParticleSystem& fire = *nozzle.findDescendant("Fire")->get<ParticleSystem>();
    EXPECT_EQ(fire.particleCount(), 0) << "burning at rest";

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.5f);
    EXPECT_EQ(fire.rate, Flamethrower::kFlamesPerSecond);
    EXPECT_GT(fire.particleCount(), 10);

    player().Attack.forceStop();
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "the flames outlived the trigger";

    // The whole magazine, and then the trigger held on an empty tank.
    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(4);
    ASSERT_EQ(player().CurrentWeaponAmmoCount.get(), 0);
    player().Attack.forceStart();
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "an empty tank still burns";
}

TEST_F(WeaponMotorsTest, AMinigunsBarrelsSpinUpWhileFiringAndRunDownSlowlyWithTheirWhine) {
    SceneObject& motor = mount("Minigun: {servosound: Audio/Weapon/MinigunSpin}", "Barrels");
    const auto& minigun = motor.require<Minigun>();
    const SoundSource& whine = motor.require<SoundSource>();
    EXPECT_FALSE(whine.isPlaying());

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.5f);
    // Half a second of a blend of twice the frame time: about 1 - 1/e of the way.
    EXPECT_NEAR(minigun.wantedspeed, Minigun::kFiringSpin * 0.63f, 20);
    EXPECT_GT(minigun.wantedpitch, 0.5f);
    EXPECT_TRUE(whine.isPlaying());
    const Quat turned = minigun.barrels->localRotation();
    EXPECT_LT(std::abs(glm::dot(turned, kNoRotation)), 0.99f) << "the barrels stand still";

    player().Attack.forceStop();
    stepSeconds(1);
    EXPECT_LT(minigun.wantedspeed, Minigun::kFiringSpin * 0.63f * 0.2f);
    EXPECT_GT(minigun.wantedspeed, Minigun::kAudibleSpin) << "run down at once";
    EXPECT_TRUE(whine.isPlaying());
    EXPECT_NEAR(minigun.wantedpitch, Minigun::kIdlePitch, 0.1f);
    stepSeconds(5);
    EXPECT_FALSE(whine.isPlaying());
}

TEST_F(WeaponMotorsTest, AChainsawRunsItsChainAndItsEngineOnlyWhileItCuts) {
    SceneObject& motor = mount("Chainsaw: {fireSound: Audio/Weapon/Chainsaw}", "Blade");
    const auto& chainsaw = motor.require<Chainsaw>();
    ASSERT_TRUE(chainsaw.blade);
    const auto chain = [&] { return chainsaw.blade->material().values.offset.x; };
    const SoundSource& engine = motor.require<SoundSource>();

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.25f);
    EXPECT_NEAR(chain(), 0.25f * Chainsaw::kChainSpeed, 0.02f);
    EXPECT_TRUE(engine.isPlaying());

    player().Attack.forceStop();
    step();
    const float stopped = chain();
    stepSeconds(0.5f);
    EXPECT_EQ(chain(), stopped);
    EXPECT_FALSE(engine.isPlaying());
}

}  // namespace
}  // namespace qv::test
