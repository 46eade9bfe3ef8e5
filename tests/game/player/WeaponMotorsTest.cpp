/*
 * Checks the moving, glowing and sounding parts of weapons, and what their shots leave behind. The
 * motor tests hang a part under the rig's armed weapon, start and stop the player's Attack, let
 * time pass and read the part's public state. The others create prefabs and compare their lights,
 * layers, life times or impacts. Platform, settings and the multiplayer flag are shared by the
 * whole program, so a test that changes them puts them back at its end.
 */
#include "engine/audio/SoundSource.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/Chainsaw.h"
#include "game/player/Flamethrower.h"
#include "game/player/Minigun.h"
#include "game/player/ShootMuzzleFlash.h"
#include "game/player/qx_MuzzleFlash.h"
#include "game/player/qx_Shell.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

class WeaponMotorsTest : public ArmedRigTest {
protected:
    /// A model in the rifle's place with its moving part, and the motor at its muzzle.
    SceneObject& mount(std::string_view motor, std::string_view part) {
        arm("M4", 0);
        // The doubled braces come out of fmt::format as single ones, while the two plain pairs
        // take the part's name and the motor's text. Braces inside the motor argument are copied
        // as they are, so callers write them singly.
        SceneObject& model = build(fmt::format(R"(
name: Model
children:
  - {{name: {}, components: [MeshRenderer: {{mesh: Quad}}]}}
  - {{name: Muzzle, children: [{{name: Motor, components: [{}]}}]}}
)",
                                               part, motor));
        // The model hangs under the weapon before the step, so the motor's first frame already
        // finds the player's weapon above it.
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
components: [Flamethrower: {fireSound: Audio/Weapon/Flamethrower}]
children: [{name: Fire, components: [ParticleSystem: {rate: 50, lifetime: 0.5}]}]
)");
    nozzle.setParent(&selector().weaponAt(11)->object());
    step();
    // The particle system is built with a rate of 50, so an empty count at rest shows that the
    // Flamethrower holds it back.
    const ParticleSystem& fire = *nozzle.findDescendant("Fire")->get<ParticleSystem>();
    EXPECT_EQ(fire.particleCount(), 0) << "burning at rest";

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.5f);
    EXPECT_EQ(fire.rate, Flamethrower::kFlamesPerSecond);
    EXPECT_GT(fire.particleCount(), 10);
    // The nozzle's text names no SoundSource, so this one has to come with the Flamethrower.
    const SoundSource& roar = nozzle.require<SoundSource>();
    EXPECT_TRUE(roar.isPlaying());

    player().Attack.forceStop();
    // One second is twice the particles' lifetime of 0.5, so flames already in the air have burnt
    // out and only new ones could be counted.
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "the flames outlived the trigger";
    EXPECT_FALSE(roar.isPlaying());

    // The whole magazine, and then the trigger held on an empty tank.
    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(4);
    ASSERT_EQ(player().CurrentWeaponAmmoCount.get(), 0);
    // The start is forced so that Attack is active although the magazine is empty. The flames then
    // have to depend on the ammo count as well as on the trigger.
    player().Attack.forceStart();
    stepSeconds(1);
    EXPECT_EQ(fire.particleCount(), 0) << "an empty tank still burns";
    EXPECT_FALSE(roar.isPlaying());

    // Another player's avatar, whose tank this game does not know, burns while he fires.
    SceneObject& avatar = addAvatar();
    SceneObject& held = build(R"(
name: Nozzle
components: [Flamethrower]
children: [{name: Fire, components: [ParticleSystem: {rate: 50, lifetime: 0.5}]}]
)",
                              &avatar);
    step();
    // The case only counts if this handler is not the local player's, since the ammo check must
    // not put out a remote player's flames.
    ASSERT_FALSE(avatar.require<qx_PlayerEventHandler>().IsLocal());
    avatar.require<qx_PlayerEventHandler>().Attack.forceStart();
    stepSeconds(0.5f);
    EXPECT_GT(held.findDescendant("Fire")->require<ParticleSystem>().particleCount(), 10)
        << "an avatar's flamethrower does not burn";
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
    // Equal rotations have a dot product of 1 or -1, hence the absolute value. Staying below 0.99
    // means the barrels are more than about 16 degrees from rest.
    const Quat turned = minigun.barrels->localRotation();
    EXPECT_LT(std::abs(glm::dot(turned, kNoRotation)), 0.99f) << "the barrels stand still";

    player().Attack.forceStop();
    stepSeconds(1);
    // At the same blend, one second leaves e^-2, about 0.135, of the speed, which is under the 0.2
    // allowed here. It must still be above kAudibleSpin, because the whine is expected to go on
    // until the spin drops below that.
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
    // The chain's movement is a shift of the blade's texture, so the offset is read anew from the
    // material at each call.
    const auto chain = [&] { return chainsaw.blade->material().values.offset.x; };
    const SoundSource& engine = motor.require<SoundSource>();

    ASSERT_TRUE(player().Attack.TryStart());
    stepSeconds(0.25f);
    EXPECT_NEAR(chain(), 0.25f * Chainsaw::kChainSpeed, 0.02f);
    EXPECT_TRUE(engine.isPlaying());

    player().Attack.forceStop();
    // One frame lets the saw notice the released trigger. From then on the offset must stay
    // exactly the same.
    step();
    const float stopped = chain();
    stepSeconds(0.5f);
    EXPECT_EQ(chain(), stopped);
    EXPECT_FALSE(engine.isPlaying());
}

TEST_F(WeaponMotorsTest, MuzzleFlashesLightTheSceneOnlyOnADesktopAtLowQualityOrAbove) {
    const PlatformType platform = Main::platform;
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // The test's quality levels go into a fresh SettingVo, and the stored one is moved back at the
    // end.
    std::unique_ptr<SettingVo> stored = std::exchange(data.settingVo, std::make_unique<SettingVo>());
    const struct {
        PlatformType platform;
        QualityLevel quality;
        bool lit;
    } cases[] = {
        {PlatformType::PC, QualityLevel::Low, true},
        {PlatformType::PC, QualityLevel::High, true},
        {PlatformType::PC, QualityLevel::VeryLow, false},
        {PlatformType::Mobile, QualityLevel::High, false},
    };
    for (const auto& [where, how, lit] : cases) {
        // Platform and quality are set before the flash is created, so they hold both when it
        // starts up and when it shoots.
        Main::platform = where;
        PlayerDataMgr::settings().graphicsQuality = how;
        SceneObject& flash = instantiate("Prefab/Model/Player/MuzzleFlash");
        step();
        // Inactive objects are included, since the light may sit on a part that is switched off
        // before the shot.
        const Light& light = *flash.getInChildren<Light>(Inactive::Include);
        EXPECT_FALSE(light.enabled() && light.intensity > 0) << "alight before a shot";
        // No frame runs between the shot and the check, so Shoot itself has to turn the light on.
        flash.require<qx_MuzzleFlash>().Shoot();
        EXPECT_EQ(light.enabled() && light.intensity > 0, lit) << static_cast<int>(how);
        // A bot's flash, which goes by itself.
        SceneObject& botFlash = instantiate("Prefab/Effect/MuzzleFlashOnce");
        step();
        EXPECT_EQ(botFlash.getInChildren<Light>(Inactive::Include)->enabled(), lit) << static_cast<int>(how);
        flash.destroy();
        step();
    }
    Main::platform = platform;
    data.settingVo = std::move(stored);
}

TEST_F(WeaponMotorsTest, ASmokyFlashFadesItsLightFrameByFrameAndShowsItsSmokeFromTheFirstShotOn) {
    const PlatformType platform = Main::platform;
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    std::unique_ptr<SettingVo> stored = std::exchange(data.settingVo, std::make_unique<SettingVo>());
    PlayerDataMgr::settings().graphicsQuality = QualityLevel::High;
    for (const PlatformType where : {PlatformType::PC, PlatformType::Mobile}) {
        Main::platform = where;
        SceneObject& flash = instantiate("Prefab/Model/Player/ShootMuzzleFlash");
        step();
        const Light& light = *flash.getInChildren<Light>(Inactive::Include);
        // The flash may already have dimmed its light to zero by now, in which case the full
        // strength is taken from the component.
        const float full = light.intensity > 0 ? light.intensity : flash.require<ShootMuzzleFlash>().m_LightIntensity;
        const SceneObject& smoke = *flash.find("ShootSmoke");
        EXPECT_FALSE(smoke.active()) << "smoke before a shot";
        EXPECT_FALSE(light.enabled() && light.intensity > 0) << "alight before a shot";

        ObjectEvents::Shoot.send(flash);
        EXPECT_TRUE(smoke.active());
        const bool lit = where == PlatformType::PC;
        EXPECT_EQ(light.enabled() && light.intensity > 0, lit);
        step(4);
        // Half strength at the shot, less 0.075 a frame, and the light at twice the strength.
        if (lit) {
            // After four frames 0.5 - 0.3 leaves 0.2, and twice that is 0.4 of the full intensity.
            EXPECT_NEAR(light.intensity, full * (0.5f - 4 * ShootMuzzleFlash::kFadeSpeed) * 2, full * 0.01f);
        }
        // Seven frames take 0.525 from the 0.5 at the shot, so the strength has run out and the
        // light must be off. After six, 0.05 would still be left.
        step(3);
        EXPECT_FALSE(light.enabled()) << "the light outlives the flash";
        EXPECT_TRUE(smoke.active());

        flash.setActive(false);
        EXPECT_FALSE(smoke.active()) << "the smoke stays on a weapon put away";
        flash.destroy();
        step();
    }
    Main::platform = platform;
    data.settingVo = std::move(stored);
}

TEST_F(WeaponMotorsTest, ASmokyFlashJoinsTheWeaponCameraOnlyInThePlayersOwnHands) {
    build("name: WeaponCamera");
    SceneObject& avatar = addAvatar();
    const int worldLayer = avatar.layer();
    SceneObject& own = instantiate("Prefab/Model/Player/ShootMuzzleFlash");
    own.setParent(rig.get());
    SceneObject& other = instantiate("Prefab/Model/Player/ShootMuzzleFlash");
    other.setParent(&avatar);
    // Every part of the other flash is put on the avatar's layer first, so a change made by the
    // component in its first frame would show.
    other.visit([worldLayer](SceneObject& part) { part.setLayer(worldLayer); });
    step();
    EXPECT_EQ(own.find("ShootSmoke")->layer(), qx_Layer::Weapon);
    EXPECT_EQ(other.find("ShootSmoke")->layer(), worldLayer) << "another player's flash is drawn over the walls";
}

TEST_F(WeaponMotorsTest, ASpentCaseGoesQuicklyOnlyOnAPhoneInAnOnlineMatch) {
    const PlatformType platform = Main::platform;
    const struct {
        PlatformType platform;
        bool online;
        float lifeTime;
    } cases[] = {
        {PlatformType::Mobile, true, qx_Shell::kCrowdedLifeTime},
        {PlatformType::Mobile, false, 3},
        {PlatformType::PC, true, 3},
    };
    for (const auto& [where, online, lifeTime] : cases) {
        Main::platform = where;
        qx_Gameplay::IsMultiplayer = online;
        // A handle turns false once its object is destroyed, so it can still be tested after the
        // case is gone.
        const Handle<SceneObject> shell = instantiate("Prefab/Model/Item/Shell");
        EXPECT_EQ(shell->require<qx_Shell>().LifeTime, lifeTime) << online;
        // The two waits bracket the end of life: with 3 seconds the case must exist at 2.9 and be
        // gone at 3.1.
        stepSeconds(lifeTime - 0.1f);
        EXPECT_TRUE(shell) << online;
        stepSeconds(0.2f);
        EXPECT_FALSE(shell) << online;
    }
    Main::platform = platform;
    qx_Gameplay::IsMultiplayer = false;
}

TEST_F(WeaponMotorsTest, AFlameStrikesAWallWithoutChipsOrSparksWhereABulletLeavesThem) {
    // The wall's near face is at z = 2.8, and its centre is as high as the starting point of the
    // shots, which fly straight at it.
    build("{position: [0, 1.6, 3], components: [BoxCollider: {size: [4, 4, 0.4], static: true}]}");
    const auto impacts = [] {
        return std::ranges::count_if(World::roots(),
                                     [](const SceneObject* root) { return root->name().starts_with("Impact"); });
    };
    const struct {
        const char* projectile;
        long impacts;
    } cases[] = {{"Prefab/Model/Player/Flame", 0}, {"Prefab/Model/Player/Bullet", 1}};
    // A desktop, where every shot shows where it strikes.
    const PlatformType platform = std::exchange(Main::platform, PlatformType::PC);
    for (const auto& [projectile, expected] : cases) {
        // Impacts of an earlier case may still be in the world, so only the increase is compared.
        const long before = impacts();
        instantiate(projectile, {0, 1.6f, 0}, kNoRotation);
        step();
        EXPECT_EQ(impacts() - before, expected) << projectile;
    }
    Main::platform = platform;
}

}  // namespace
}  // namespace qv::test
