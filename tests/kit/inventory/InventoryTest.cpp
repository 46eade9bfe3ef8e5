/*
 * Exercises an armed rig's inventory both directly and through the player's event hub, which have
 * to agree. A weapon carries its loaded rounds itself while the inventory counts the reserve by
 * round type, so a reload moves rounds from one to the other. Tests that read the current weapon's
 * counts first bring that weapon into the hands.
 */
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

using InventoryTest = ArmedRigTest;

TEST_F(InventoryTest, AWeaponComesFullWithAReserveAndReloadsOnlyWhatTheReserveHolds) {
    const ItemType& rifle = item("M4");
    const ItemType& rounds = *rifle.Unit;
    ASSERT_TRUE(inventory().TryGiveItem(rifle));
    EXPECT_FALSE(inventory().TryGiveItem(rifle)) << "a full weapon again changes nothing";
    EXPECT_EQ(inventory().count(rifle), 1);
    EXPECT_EQ(inventory().count(rounds), 0) << "carrying a weapon makes an empty reserve";
    ASSERT_NE(inventory().find(rounds), nullptr);

    // Giving the rifle does not promise that it is in hand at once, and the hub's counts below are
    // those of the weapon in hand.
    stepUntil([this] { return player().CurrentWeaponIndex.get() == 11; }, 1);
    ASSERT_TRUE(inventory().TryGiveUnits(rounds, 12));
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 30);
    EXPECT_EQ(player().CurrentWeaponMaxAmmoCount.get(), 30);
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 12);

    struct Case {
        int written;
        int magazine;
    };
    // A write adds to the magazine, which holds no fewer than none and no more than its capacity.
    for (const auto& [written, magazine] : {Case{-25, 5}, Case{1, 6}, Case{-10, 0}, Case{40, 30}, Case{-20, 10}}) {
        player().CurrentWeaponAmmoCount.set(written);
        EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), magazine) << written;
    }

    // The magazine has room for 20 but the reserve holds 12, so 10 + 12 = 22 and the reserve ends
    // empty. The second attempt fails for want of rounds, although the magazine is not full.
    EXPECT_TRUE(player().RefillCurrentWeapon.attempt());
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 22);
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 0);
    EXPECT_FALSE(player().RefillCurrentWeapon.attempt());

    // The number is a level to load up to, not an amount to add: 22 rises to 26, and 20 is refused
    // because more is loaded already.
    EXPECT_TRUE(inventory().TryGiveUnitBank(rifle, 26)) << "loads a carried weapon up";
    EXPECT_FALSE(inventory().TryGiveUnitBank(rifle, 20));
    EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), 26);
}

TEST_F(InventoryTest, GivesAndTakesPiecesRoundsAndWeapons) {
    const ItemType& knife = item("Knife");
    const ItemType& shells = *item("PumpShotgun").Unit;

    EXPECT_TRUE(inventory().TryGiveItem(knife));
    EXPECT_TRUE(inventory().TryGiveItem(knife));
    EXPECT_EQ(inventory().count(knife), 2);
    EXPECT_EQ(player().GetItemCount.ask("Knife"), 2);
    EXPECT_TRUE(inventory().TryRemoveItem(knife));
    EXPECT_EQ(inventory().count(knife), 1);

    EXPECT_FALSE(inventory().TryGiveUnits(shells, 0));
    EXPECT_TRUE(inventory().TryGiveUnits(shells, 5));
    EXPECT_TRUE(inventory().TryGiveItem(shells)) << "one round";
    // The reserve holds 5 + 1 = 6 shells, so asking for 10 takes those 6 and succeeds; asking an
    // empty reserve fails.
    EXPECT_TRUE(inventory().TryRemoveUnits(shells, 10)) << "takes what there is";
    EXPECT_EQ(inventory().count(shells), 0);
    EXPECT_FALSE(inventory().TryRemoveUnits(shells, 1));

    inventory().setEnabled(false);
    EXPECT_FALSE(inventory().TryGiveItem(item("M4"))) << "a disabled inventory takes nothing";
    EXPECT_FALSE(player().AddItem.attempt(item("M4")));
    inventory().setEnabled(true);

    EXPECT_TRUE(player().AddItem.attempt(item("M4")));
    // The rifle must be in the hands before it is removed, or index 0 afterwards would prove
    // nothing.
    stepUntil([this] { return player().CurrentWeaponIndex.get() == 11; }, 1);
    EXPECT_TRUE(inventory().TryRemoveItem(item("M4")));
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 0) << "a weapon that leaves the inventory leaves the hands";
    EXPECT_FALSE(inventory().holds(item("M4")));

    inventory().clear();
    EXPECT_TRUE(inventory().items().empty());
    EXPECT_TRUE(inventory().reserves().empty());
}

TEST_F(InventoryTest, AShotgunReloadLastsAsLongAsTheShellsThatGoIn) {
    struct Case {
        int loaded;
        int reserve;
        int shells;
    };
    // Capacity 8; no more shells go in than the reserve holds.
    for (const auto& [loaded, reserve, shells] : {Case{2, 20, 6}, Case{7, 20, 1}, Case{0, 3, 3}}) {
        inventory().clear();
        arm("PumpShotgun", reserve);
        // A write adds to the full magazine of 8, so a wanted count of 2 is written as 2 - 8 = -6.
        player().CurrentWeaponAmmoCount.set(loaded - 8);
        const double start = Time::now();
        ASSERT_TRUE(player().Reload.TryStart());
        // Six shells take 0.3 + 6 * 0.82 + 0.5 = 5.72 s. In the last case 8 places are free but 3
        // shells are in reserve, which makes it 3.26 s.
        EXPECT_FLOAT_EQ(player().Reload.autoDuration, 0.3f + static_cast<float>(shells) * 0.82f + 0.5f);

        ASSERT_TRUE(stepUntil([this] { return !player().Reload.active(); }, 10));
        EXPECT_NEAR(Time::now() - start, player().Reload.autoDuration, 1.0 / 30);
        EXPECT_EQ(player().CurrentWeaponAmmoCount.get(), loaded + shells);
        EXPECT_EQ(player().CurrentWeaponClipCount.get(), reserve - shells);
    }

    arm("PumpShotgun", 0);
    EXPECT_FALSE(player().Reload.TryStart()) << "a full shotgun does not reload";
}

TEST_F(InventoryTest, ASwitchDuringAReloadRefillsNothing) {
    arm("Pistol", 30);
    inventory().TryGiveItem(item("Knife"));
    player().CurrentWeaponAmmoCount.set(-10);
    ASSERT_TRUE(player().Reload.TryStart());
    stepSeconds(0.5f);
    // The switch has to come while the reload still runs. The 5 rounds loaded and 30 in reserve
    // below show that neither side of the transfer took place.
    ASSERT_TRUE(player().SetWeapon.TryStart(9));
    stepSeconds(2);

    EXPECT_EQ(player().CurrentWeaponIndex.get(), 9);
    EXPECT_EQ(inventory().GetAmmoInWeapon(selector().weaponAt(6)), 5);
    EXPECT_EQ(inventory().count(*item("Pistol").Unit), 30);
}

}  // namespace
}  // namespace qv::test
