/*
 * Checks which weapon ends up in the player's hands after gifts, switches, steps and respawns.
 * Weapons are known by number: 6 is the pistol, 9 the knife, 11 the M4, 23 the shotgun, 8 the
 * grenade and 0 empty hands. A switch takes time, lowering the old weapon before raising the new,
 * so tests step the clock between a request and its result.
 */
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

using WeaponSelectorTest = ArmedRigTest;

TEST_F(WeaponSelectorTest, EmptyHandsTakeUpThePrimaryElseTheSecondaryElseTheMeleeWeapon) {
    struct Case {
        std::vector<std::string_view> given;
        int wielded;
    };
    // The knife is given first where there is something better, so the order of the gifts cannot
    // be what decides.
    const std::vector<Case> cases{
        {{"Knife", "Pistol", "M4"}, 11},
        {{"Knife", "Pistol"}, 6},
        {{"Knife"}, 9},
        {{"Pistol", "PumpShotgun"}, 23},
        {{}, 0},
    };
    for (const auto& [given, wielded] : cases) {
        // Clearing and waiting brings the hands back to empty, the state from which a weapon is
        // chosen unasked.
        inventory().clear();
        stepSeconds(0.3f);
        // All at once, as the hand-out gives them.
        for (const std::string_view name : given) inventory().TryGiveItem(item(name));
        stepSeconds(0.3f);
        EXPECT_EQ(player().CurrentWeaponIndex.get(), wielded) << given.size();
        EXPECT_EQ(selector().StartWeapon(), wielded);
        EXPECT_EQ(player().CurrentWeaponWielded.get(), wielded != 0);
    }
}

TEST_F(WeaponSelectorTest, AHandOutRepeatedWhileTheFirstWeaponIsRaisedStillEndsWithAWeaponInHand) {
    // A second hand-out at every moment of the first raise and just after it, when the switch may not start again.
    for (const float gap : {0.f, 1 / 60.f, 0.1f, 0.2f, 0.3f, 0.5f}) {
        inventory().clear();
        stepSeconds(0.6f);
        inventory().TryGiveItem(item("M4"));
        stepSeconds(gap);
        inventory().clear();
        inventory().TryGiveItem(item("Pistol"));
        stepSeconds(1);
        // The M4 was taken away again, so the pistol is the only weapon that can be held, whatever
        // the first switch had reached.
        EXPECT_EQ(player().CurrentWeaponIndex.get(), 6) << gap;
        EXPECT_TRUE(player().CurrentWeaponWielded.get()) << gap;
    }
}

TEST_F(WeaponSelectorTest, TheLocalPlayerSwitchesOnlyToWhatItCarries) {
    arm("Pistol", 0);
    EXPECT_FALSE(player().SetWeapon.TryStart(11)) << "not carried";
    EXPECT_FALSE(player().SetWeapon.TryStart(-1));
    EXPECT_FALSE(player().SetWeapon.TryStart(99));
    EXPECT_FALSE(player().SetWeapon.TryStart(6)) << "already in the hands";

    inventory().TryGiveItem(item("M4"));
    stepSeconds(0.25f);
    ASSERT_TRUE(player().SetWeapon.TryStart(11));
    EXPECT_FALSE(player().CurrentWeaponWielded.get()) << "the pistol goes down first";
    // The index names the old weapon until it is down and changes only then, while the wielded
    // flag drops as soon as the switch starts.
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 6);
    stepSeconds(0.25f);
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 11);
    EXPECT_TRUE(player().CurrentWeaponWielded.get());
    EXPECT_FALSE(selector().weaponAt(6)->object().activeSelf());

    stepSeconds(0.3f);
    EXPECT_TRUE(player().SetPrevWeapon.attempt());
    stepSeconds(0.3f);
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 6);
}

TEST_F(WeaponSelectorTest, SteppingGoesRoundTheCarriedWeaponsAndPassesOverOnesThatMayNotBeTakenUp) {
    // The game lets only the throwable's own control take up the grenade (8).
    player().SetWeapon.canStart.bind(&selector(), [this] { return player().SetWeapon.argument() != 8; });
    for (const std::string_view name : {"M4", "Pistol", "Knife", "Grenade"}) inventory().TryGiveItem(item(name));
    stepSeconds(0.6f);
    ASSERT_EQ(player().CurrentWeaponIndex.get(), 11);

    const struct {
        int direction;
        int wielded;
    } steps[] = {{1, 6}, {1, 9}, {1, 11}, {-1, 9}, {-1, 6}, {-1, 11}, {-1, 9}};
    for (const auto& [direction, wielded] : steps) {
        const int from = player().CurrentWeaponIndex.get();
        EXPECT_TRUE(player().StepWeapon.attempt(direction)) << from << " by " << direction;
        stepSeconds(0.6f);
        EXPECT_EQ(player().CurrentWeaponIndex.get(), wielded) << from << " by " << direction;
    }

    inventory().clear();
    stepSeconds(0.6f);
    inventory().TryGiveItem(item("Grenade"));
    stepSeconds(0.6f);
    // The grenade is the only weapon carried and may not be started, so the step finds no
    // candidate and must fail rather than go round for ever.
    EXPECT_FALSE(player().StepWeapon.attempt(1)) << "nothing else to take up";
}

TEST_F(WeaponSelectorTest, AnAvatarTakesUpNoWeaponOfItsOwnButTheOneItIsToldTo) {
    SceneObject& avatar = addAvatar();
    auto& hub = avatar.require<qx_PlayerEventHandler>();
    auto& carried = avatar.require<qx_PlayerInventory>();
    step();
    // Its owner's loadout reaches it with empty hands; then it dies and comes back, as at a respawn.
    carried.TryGiveItem(item("Pistol"));
    stepSeconds(0.6f);
    EXPECT_EQ(hub.CurrentWeaponIndex.get(), 0) << "given";
    // Dying and coming back is a moment at which a weapon could be taken up unasked; an avatar
    // must wait for its owner's word even then.
    hub.Dead.forceStart();
    stepSeconds(0.5f);
    hub.Dead.forceStop();
    stepSeconds(0.6f);
    EXPECT_EQ(hub.CurrentWeaponIndex.get(), 0) << "back from the dead";

    ASSERT_TRUE(hub.SetWeapon.TryStart(6));
    stepSeconds(0.6f);
    EXPECT_EQ(hub.CurrentWeaponIndex.get(), 6);
}

}  // namespace
}  // namespace qv::test
