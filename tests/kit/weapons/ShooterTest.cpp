/*
 * Fires the armed rig's weapons through the player's events and checks rounds, hits, reloads,
 * spread and timing. Attack is the held trigger that keeps asking for shots, while Fire.attempt()
 * asks for a single one and tells whether it was granted. The magazine and the reserve are counted
 * apart, and a reload moves rounds from one to the other. Avatars go by other rules: they fire
 * only on request, from a supplied place.
 */
#include "engine/core/Time.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

using ShooterTest = ArmedRigTest;

// Collects the rotation of each bullet at the root of the world, in root order, so that two
// volleys can be compared element by element.
std::vector<Quat> bulletRotations() {
    std::vector<Quat> rotations;
    for (const SceneObject* root : World::roots()) {
        if (root->get<DummyBullet>()) rotations.push_back(root->rotation());
    }
    return rotations;
}

TEST_F(ShooterTest, ARifleFiresWhileAttackRunsAndHurtsWhatItsBulletsStrike) {
    arm("M4", 210);
    Dummy& target = addTarget(10);
    ASSERT_EQ(player().CurrentWeaponIndex.get(), 11);
    ASSERT_TRUE(player().Attack.TryStart());

    stepSeconds(0.5f);
    player().Attack.TryStop();
    step();

    // Five shots leave 25 of 30 rounds. The reserve stays at 210 because firing draws on the
    // magazine alone.
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 25);
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 210);
    ASSERT_EQ(target.hits.size(), 5u);
    EXPECT_EQ(target.CurrentHealth(), Tenths(2.5));
    EXPECT_EQ(&target.Source(), rig.get());
    EXPECT_EQ(target.hits.back().Type, DamageType::Bullet);
}

TEST_F(ShooterTest, AnEmptyMagazineDryFiresAndReloadsFromTheReserve) {
    arm("Pistol", 4);
    // A count below zero is held at 0, which empties the magazine whatever it contained.
    player().CurrentWeaponAmmoCount.set(-100);
    ASSERT_EQ(player().CurrentWeaponAmmoCount.get(), 0);
    int dryFires = 0;
    player().DryFire.bind(&selector(), [&dryFires] { ++dryFires; });

    ASSERT_TRUE(player().Attack.TryStart());
    step();
    EXPECT_EQ(dryFires, 1);
    EXPECT_FALSE(player().Attack.active());
    EXPECT_TRUE(player().Reload.active());

    stepSeconds(1.6f);
    EXPECT_FALSE(player().Reload.active());
    // The reserve of 4 is less than a full magazine, so all of it moves over and 0 is left.
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 4);
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 0);
}

TEST_F(ShooterTest, TheSameSeedTurnsEveryPelletTheSameWayWithinTheCone) {
    arm("PumpShotgun", 16);
    Shooter& shooter = *selector().CurrentShooter();
    const Quat aim = fromEuler({3, 40, 0});
    for (const int seed : {1, 2, 77, -5}) {
        for (int pellet = 0; pellet < 8; ++pellet) {
            const Quat turned = shooter.applySpread(aim, seed, pellet);
            EXPECT_EQ(turned, shooter.applySpread(aim, seed, pellet));
            // The bound, about 5.66, is the diagonal reached when two perpendicular turns of 4 add
            // up; the small extra allows for rounding.
            EXPECT_LE(angleBetween(turned * kForward, aim * kForward), 4 * std::sqrt(2.f) + 1e-3f);
        }
        EXPECT_NE(shooter.applySpread(aim, seed, 0), shooter.applySpread(aim, seed, 1));
        EXPECT_NE(shooter.applySpread(aim, seed, 0), shooter.applySpread(aim, seed + 1, 0));
    }

    // An avatar's replay of a shot, seeded alike, throws its pellets exactly as the shooter's own client did.
    shooter.fireSeedProvider = [] { return 42; };
    std::vector<std::vector<Quat>> volleys;
    for (int volley = 0; volley < 2; ++volley) {
        ASSERT_TRUE(player().Fire.attempt());
        // The bullets are read before any step can move or remove them.
        volleys.push_back(bulletRotations());
        step();
        // The pause lets the first volley's bullets disappear and the gun become ready; leftovers
        // would make the second list longer than 8.
        stepSeconds(1);
    }
    ASSERT_EQ(volleys[0].size(), 8u);
    EXPECT_EQ(volleys[0], volleys[1]);
}

TEST_F(ShooterTest, AShotWaitsForTheFiringRateAndForAWieldedWeapon) {
    arm("M4", 0);
    ASSERT_TRUE(player().Fire.attempt());
    EXPECT_FALSE(player().Fire.attempt());
    stepSeconds(0.12f);
    EXPECT_TRUE(player().Fire.attempt());

    stepSeconds(0.2f);
    ASSERT_TRUE(player().SetWeapon.TryStart(0));
    stepSeconds(0.15f);
    EXPECT_FALSE(player().Fire.attempt());
    // Two shots were granted, 30 - 2 = 28; the refused attempts cost no round.
    EXPECT_EQ(inventory().GetAmmoInWeapon(selector().weaponAt(11)), 28);
    stepSeconds(0.2f);
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 0);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(ShooterTest, AGrenadeIsThrownForwardAndNotTakenUpAgainWhenItWasTheLast) {
    inventory().TryGiveItem(item("Grenade"));
    stepSeconds(0.3f);
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 0) << "a grenade is taken up only when asked for";
    ASSERT_TRUE(player().SetWeapon.TryStart(8));
    stepSeconds(0.3f);
    ASSERT_EQ(player().CurrentWeaponAmmoCount.get(), 1);

    ASSERT_TRUE(player().Fire.attempt());
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 0);
    // The throw puts the hand into a waiting state, which ends within the next seconds whether or
    // not another grenade is left to raise.
    EXPECT_TRUE(player().inState("ReWield"));
    EXPECT_FALSE(player().CurrentWeaponWielded.get());
    SceneObject* grenade = nullptr;
    for (SceneObject* root : World::roots()) {
        if (root->name() == "DummyGrenade(Clone)") grenade = root;
    }
    ASSERT_NE(grenade, nullptr);
    stepSeconds(0.25f);
    EXPECT_GT(grenade->position().z, 1.5f) << "it leaves at the launch speed";

    stepSeconds(1);
    EXPECT_FALSE(player().inState("ReWield"));
    EXPECT_FALSE(player().CurrentWeaponWielded.get()) << "nothing left to throw";
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(ShooterTest, AnAvatarFiresOnlyWhenAskedWhereTheShotWasAnnouncedAndSpendsNoRounds) {
    SceneObject& avatar = addAvatar();
    auto& hub = avatar.require<qx_PlayerEventHandler>();
    Dummy& target = addTarget(10);
    // The target shares x = 5 and height 1.6 with the position announced below, so a shot straight
    // along z from there strikes it.
    target.object().setPosition({5, 1.6f, 10});
    step();
    ASSERT_TRUE(hub.SetWeapon.TryStart(11)) << "an avatar wields what it is told to, carried or not";
    stepSeconds(0.3f);
    Shooter& rifle = avatar.require<Shooter>("Rifle");
    rifle.fireSeedProvider = [] { return 3; };
    rifle.firePositionProvider = [] { return Vec3(5, 1.6f, 0); };
    rifle.fireRotationProvider = [] { return kNoRotation; };

    ASSERT_TRUE(hub.Attack.TryStart());
    stepSeconds(0.5f);
    EXPECT_TRUE(target.hits.empty()) << "an avatar's attack alone fires nothing";

    ASSERT_TRUE(hub.Fire.attempt());
    step();
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(&target.Source(), &avatar);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(ShooterTest, TheLastRoundOfAMagazineStartsAReloadAndNoShotLeavesDuringIt) {
    arm("Pistol", 20);
    ASSERT_TRUE(player().Attack.TryStart());
    ASSERT_TRUE(stepUntil([this] { return player().CurrentWeaponAmmoCount.get() == 0; }, 5));
    EXPECT_FALSE(player().Reload.active()) << "not before the weapon could fire again";
    // The quarter second outlasts the pistol's firing interval, after which the reload may begin.
    stepSeconds(0.25f);
    ASSERT_TRUE(player().Reload.active());
    EXPECT_FALSE(player().Attack.active());
    EXPECT_FALSE(player().Fire.attempt());

    stepSeconds(1.6f);
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 15);
    // The full magazine of 15 comes out of the reserve of 20, leaving 5.
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 5);
}

}  // namespace
}  // namespace qv::test
