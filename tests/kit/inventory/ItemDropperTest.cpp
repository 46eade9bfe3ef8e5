/*
 * Follows an item from the player's inventory to the ground and back. The dropper takes a weapon
 * out of the inventory, announces the drop under a number and makes a pick-up that is tossed to
 * its landing place; a collider under the rig then stands for the player who takes it. The fixture
 * puts in a dropper that clones a pick-up which counts how often it was taken. Drop numbers are
 * shared between droppers and masters, so they must not repeat.
 */
#include <limits>

#include "kit/events/KitEvents.h"
#include "kit/inventory/ItemDropper.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/Toss.h"
#include "tests/kit/ArmedRig.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

class CountedPickup : public ItemPickup {
public:
    int taken = 0;

protected:
    void onTaken(SceneObject&) override { ++taken; }
};

/// Makes its pick-ups from the dropper's template.
class TemplateDropper : public ItemDropper {
protected:
    // The template has to contain a CountedPickup, since require looks for one on the clone. The
    // number is ignored here; the first test checks that the pick-up carries it all the same.
    ItemPickup& ClonePickup(const std::string& name, int) override {
        SceneObject& made = instantiate(*pickupTemplate);
        made.setName(name);
        return made.require<CountedPickup>();
    }
};

// Registering the type lets content name it, as the template and the ammunition boxes below do.
QV_COMPONENT(CountedPickup, ItemPickup) {}
QV_COMPONENT(TemplateDropper, ItemDropper) {}

class ItemDropperTest : public ArmedRigTest {
protected:
    ItemDropperTest() {
        addBlock({0, -0.5f, 0}, {40, 1, 40});
        // The template must be written before the dropper's set-up loads it by its path.
        writeContent("Prefab/Lying.yaml", "components: [CountedPickup, SphereCollider: {radius: 0.3, trigger: true}]");
        rig->add<TemplateDropper>(
            [](TemplateDropper& dropper) { dropper.pickupTemplate = &Template::load("Prefab/Lying"); });
    }
};

TEST_F(ItemDropperTest, ADroppedWeaponLeavesTheInventoryLandsAheadAndCanBeTakenOnceWithItsRounds) {
    arm("M4", 60);
    // 30 - 12 leaves 18 rounds, the same count that is handed to the drop below.
    player().CurrentWeaponAmmoCount.set(-12);
    std::vector<ItemDrop> announced;
    std::vector<Handle<ItemPickup>> registered;
    GlobalEvents::TransmitDropItem.connect(rig.get(),
                                           [&announced](const ItemDrop& drop) { announced.push_back(drop); });
    GlobalEvents::RegisterPickup.connect(rig.get(),
                                         [&registered](ItemPickup& pickup) { registered.emplace_back(pickup); });

    ASSERT_TRUE(rig->require<TemplateDropper>().TryDropItem(item("M4"), 18));
    EXPECT_FALSE(inventory().holds(item("M4")));
    EXPECT_EQ(player().CurrentWeaponIndex.get(), 0);
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(announced[0].itemType, "M4");
    EXPECT_GT(announced[0].id, 0);
    EXPECT_EQ(registered[0]->ID, announced[0].id);

    stepSeconds(1);
    CountedPickup& lying = static_cast<CountedPickup&>(*registered[0]);
    EXPECT_TRUE(lying.object().require<Toss>().landed());
    // The announced position is where the item comes to rest, not where it leaves the hands, so it
    // is compared after the toss has landed.
    EXPECT_LT(glm::distance(lying.object().position(), announced[0].position), 1e-3f);
    EXPECT_NEAR(announced[0].position.y, 0, 1e-3f);
    EXPECT_GT(announced[0].position.z, 1);

    // The body is a child of the rig, which ties the collider to the player whose inventory is
    // filled.
    Collider& body = build("{name: Body, components: [BoxCollider]}", rig.get()).require<Collider>();
    ASSERT_TRUE(lying.TryGiveTo(body));
    EXPECT_FALSE(lying.TryGiveTo(body)) << "taken already";
    EXPECT_EQ(lying.taken, 1);
    // The rifle comes back with the 18 rounds it was dropped with, not with a full 30, and the
    // reserve stands at 60 as before the drop.
    EXPECT_EQ(inventory().GetAmmoInWeapon(selector().weaponAt(11)), 18);
    EXPECT_EQ(inventory().count(*item("M4").Unit), 60);
}

TEST_F(ItemDropperTest, AmmunitionIsTakenOnlyByAPlayerWithAWeaponThatFiresIt) {
    arm("M4", 210);
    Collider& body = build("{name: Body, components: [BoxCollider]}", rig.get()).require<Collider>();
    const auto lying = [this](std::string_view unit) -> CountedPickup& {
        return build(fmt::format("components: [CountedPickup: {{Type: {}, Amount: 100}}]", unit))
            .require<CountedPickup>();
    };

    CountedPickup& shells = lying("ShotgunShells");
    EXPECT_FALSE(shells.TryGiveTo(body)) << "no carried weapon fires shells";
    // A refusal must leave the box as it was, because the same box is offered again once a shotgun
    // is carried.
    EXPECT_FALSE(shells.depleted());
    EXPECT_EQ(shells.taken, 0);
    EXPECT_EQ(inventory().count(item("ShotgunShells")), 0);

    CountedPickup& rounds = lying("RifleAmmo");
    EXPECT_TRUE(rounds.TryGiveTo(body));
    EXPECT_EQ(rounds.taken, 1);
    // The rounds join the reserve of the rifle in hand: 210 + 100 = 310.
    EXPECT_EQ(player().CurrentWeaponClipCount.get(), 310);

    ASSERT_TRUE(inventory().TryGiveItem(item("PumpShotgun")));
    EXPECT_TRUE(shells.TryGiveTo(body)) << "the same box, once a shotgun is carried";
    EXPECT_EQ(inventory().count(item("ShotgunShells")), 100);
}

/// A client that becomes master numbers its drops on from those that the last master's drops lie under: two weapons
/// that lie at once under one number would be taken together, and the first one's going would leave the other
/// untakeable.
TEST_F(ItemDropperTest, ADropNumbersItselfPastEveryDropHeardOfBefore) {
    std::vector<int> numbers;
    GlobalEvents::TransmitDropItem.connect(rig.get(), [&numbers](const ItemDrop& drop) { numbers.push_back(drop.id); });
    TemplateDropper& dropper = rig->require<TemplateDropper>();
    ASSERT_TRUE(dropper.TryDropItem(item("M4"), 18));
    ASSERT_EQ(numbers.size(), 1u);
    // The gap of 40 tells the two ways of counting apart: after a first drop numbered 1, a dropper
    // that knew just its own drops would give 2, while one that heard of 41 has to go beyond it.
    const int heard = numbers.front() + 40;
    // This drop takes the number it is given and is not announced, which is why two announcements
    // are expected at the end and not three.
    dropper.dropAt(item("M4"), {2, 0, 2}, 0, heard, 18);
    // A number that no master gives is not counted on from.
    ItemDropper::noteDropId(std::numeric_limits<int>::max());
    ASSERT_TRUE(dropper.TryDropItem(item("M4"), 18));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_GT(numbers.back(), heard);
    // The upper bound shows that the largest int was disregarded: the next number stays close
    // above the one heard of.
    EXPECT_LT(numbers.back(), heard + 10);
}

}  // namespace
}  // namespace qv::test
