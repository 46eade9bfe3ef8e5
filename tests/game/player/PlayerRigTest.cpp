#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/player/qx_FPPlayerDamageHandler.h"
#include "game/player/qx_FPWeaponHandler.h"
#include "game/player/qx_Powerup.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/input/Controls.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The local player's rig as a battle spawns it, on a floor of 100 × 100 m.
class PlayerRigTest : public EngineTest {
protected:
    PlayerRigTest() {
        build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [100, 1, 100], static: true}]}");
        Controls::releaseAll();
    }

    SceneObject& spawn(Vec3 feet = kZero) {
        SceneObject& rig = instantiate("Prefab/Model/Player/MainPlayerMobile", feet, kNoRotation);
        step();
        return rig;
    }

    static qx_FPPlayerEventHandler& hub(SceneObject& rig) { return rig.require<qx_FPPlayerEventHandler>(); }
    static qx_FPPlayerDamageHandler& health(SceneObject& rig) { return rig.require<qx_FPPlayerDamageHandler>(); }

    /// The weapon in hand, with the rounds in it and in reserve.
    void arm(SceneObject& rig, const char* item, int loaded, int reserve) {
        auto& inventory = rig.require<qx_PlayerInventory>();
        const ItemType& type = *ItemType::find(item);
        ASSERT_TRUE(inventory.TryGiveItem(type));
        inventory.TryGiveUnits(*type.Unit, reserve);
        ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
        hub(rig).CurrentWeaponAmmoCount.set(loaded - hub(rig).CurrentWeaponAmmoCount.get());
    }
};

TEST_F(PlayerRigTest, ASpawnedRigTakesUpItsRifleFiresItAndWalks) {
    SceneObject& rig = spawn();
    arm(rig, "M4", 30, 210);
    EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), 11);

    Controls::press(Button::Attack);
    stepSeconds(0.55f);
    Controls::release(Button::Attack);
    step();
    EXPECT_LT(hub(rig).CurrentWeaponAmmoCount.get(), 30);
    EXPECT_EQ(BattleMgr::getInstance().shots, 30 - hub(rig).CurrentWeaponAmmoCount.get());

    Controls::setStick({0, 1});
    stepSeconds(1);
    Controls::setStick({0, 0});
    EXPECT_GT(rig.position().z, 2);
}

TEST_F(PlayerRigTest, DiesOnceAtNoHealthAndPutsItsWeaponAway) {
    SceneObject& rig = spawn();
    arm(rig, "M4", 30, 0);
    health(rig).Damage(Tenths(9.5));
    step();
    EXPECT_FALSE(hub(rig).Dead.active());
    EXPECT_FLOAT_EQ(hub(rig).Health.get(), 0.5f);

    health(rig).Damage(Tenths(0.5));
    step();
    EXPECT_TRUE(hub(rig).Dead.active());
    EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), 0);
    EXPECT_FALSE(hub(rig).InputAllowGameplay.get());
}

/// Falls of so many metres onto the floor, and the health that each leaves.
TEST_F(PlayerRigTest, ASixMetreFallIsHarmlessAndATwentyMetreFallKills) {
    const std::pair<float, float> falls[] = {{2, 10}, {6, 10}, {12, 6}, {20, 0}};
    float x = -30;
    for (const auto& [metres, left] : falls) {
        SceneObject& rig = spawn({x += 15, metres, 0});
        ASSERT_TRUE(stepUntil([&] { return hub(rig).Grounded.get(); }, 5)) << metres;
        step();
        EXPECT_NEAR(hub(rig).Health.get(), left, 0.051f) << metres << " m";
    }
}

TEST_F(PlayerRigTest, AShotgunLoadsShellByShellNoMoreThanTheReserveHolds) {
    SceneObject& rig = spawn();
    arm(rig, "PumpShotgun", 2, 3);
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    ASSERT_TRUE(stepUntil([&] { return !hub(rig).Reload.active(); }, 8));
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 5);
    EXPECT_EQ(hub(rig).CurrentWeaponClipCount.get(), 0);
}

TEST_F(PlayerRigTest, HoldingTheTriggerBreaksOffAShotgunReloadAfterTheNextShell) {
    SceneObject& rig = spawn();
    arm(rig, "PumpShotgun", 2, 20);
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    stepSeconds(0.3f + 0.82f + 0.1f);
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 3);
    Controls::press(Button::Attack);
    stepSeconds(0.82f);
    Controls::release(Button::Attack);
    EXPECT_FALSE(hub(rig).Reload.active());
    stepSeconds(3);
    EXPECT_LE(hub(rig).CurrentWeaponAmmoCount.get(), 4);
    EXPECT_GE(hub(rig).CurrentWeaponClipCount.get(), 16);
}

TEST_F(PlayerRigTest, AKnifeNeverReloadsByItself) {
    SceneObject& rig = spawn();
    auto& inventory = rig.require<qx_PlayerInventory>();
    ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find("Knife")));
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get(); }, 3));
    EXPECT_FALSE(hub(rig).AutoReload.attempt());
    EXPECT_FALSE(hub(rig).Reload.active());
}

/// Health before and after a first-aid kit of 1 is offered, and whether it was taken.
TEST_F(PlayerRigTest, AFirstAidKitHealsOnlyTheHurtAndTheLiving) {
    SceneObject& rig = spawn();
    auto& kit = build("{components: [qx_HealthPowerup: {Health: 1}]}").require<qx_HealthPowerup>();
    const struct {
        float before;
        float after;
        bool taken;
    } cases[] = {{9.5f, 10, true}, {10, 10, false}, {4, 5, true}, {0, 0, false}};
    for (const auto& offer : cases) {
        health(rig).setCurrentHealth(Tenths(offer.before));
        EXPECT_EQ(kit.TryGive(hub(rig)), offer.taken) << offer.before;
        EXPECT_FLOAT_EQ(hub(rig).Health.get(), offer.after) << offer.before;
    }
}

TEST_F(PlayerRigTest, AClimberCannotTurnAwayAndLetsGoATenthOfASecondAfterAHit) {
    Main::platform = PlatformType::PC;
    SceneObject& rig = spawn();
    qx_FPPlayerEventHandler& player = hub(rig);
    health(rig).setCurrentHealth(Tenths(6));
    stepSeconds(0.6f);
    ASSERT_TRUE(player.Climb.TryStart());
    const float yaw = player.Rotation.get().y;
    Input::post(MotionEvent{{40, 0}});
    step(2);
    EXPECT_FLOAT_EQ(player.Rotation.get().y, yaw);

    player.Health.set(8);
    stepSeconds(0.5f);
    EXPECT_TRUE(player.Climb.active());

    health(rig).Damage(Tenths(1));
    stepSeconds(0.05f);
    EXPECT_TRUE(player.Climb.active());
    stepSeconds(0.1f);
    EXPECT_FALSE(player.Climb.active());
    Input::post(MotionEvent{{40, 0}});
    step(2);
    EXPECT_NE(player.Rotation.get().y, yaw);
}

TEST_F(PlayerRigTest, AThrownGrenadeGoesOffAfterItsFuseAndHurtsWhatLiesNear) {
    SceneObject& rig = spawn();
    auto& target = build("{position: [0, 0.5, 7], components: [SphereCollider: {radius: 0.5}, qx_DamageHandler]}")
                       .require<qx_DamageHandler>();
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Grenade")));
    stepSeconds(0.6f);
    ASSERT_TRUE(hub(rig).SetWeapon.TryStart(8));
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));

    Controls::press(Button::Attack);
    step();
    Controls::release(Button::Attack);
    stepSeconds(2);
    EXPECT_EQ(target.CurrentHealth(), Tenths(10));
    EXPECT_EQ(BattleMgr::getInstance().throwerCount, 1);
    stepSeconds(1.5f);
    EXPECT_LT(target.CurrentHealth(), Tenths(10));
    EXPECT_GT(target.CurrentHealth(), Tenths(0));
    EXPECT_EQ(health(rig).CurrentHealth(), Tenths(10)) << "the player's own grenade spares the player";
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 0);
}

TEST(MoneyPowerupTest, TheBundleGrowsWithTheMatchClock) {
    EXPECT_EQ(qx_MoneyPowerup::amountFor(5, false, 100), 15);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(15, false, 100), 25);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(10, true, 100), 60);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(25, true, 100), 75);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(7, false, 14.9f), 8);
}

}  // namespace
}  // namespace qv
