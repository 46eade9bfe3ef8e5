/*
 * Checks that qx_MPItemList::TryGiveItem sets how much of an item the recipient holds instead of
 * adding to it, and that bad names and recipients are refused. The fixture stocks the rig's
 * inventory, and held reads it back.
 */
#include "game/match/qx_MPItemList.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

/// The battle's item list over a rig that carries a rifle with a reserve and three knives.
class ItemListTest : public ArmedRigTest {
protected:
    ItemListTest() {
        build("{name: Items, components: [qx_MPItemList]}");
        EXPECT_TRUE(inventory().TryGiveItem(item("M4")));
        EXPECT_TRUE(inventory().TryGiveUnits(*item("M4").Unit, 90));
        for (int knife = 0; knife < 3; ++knife) EXPECT_TRUE(inventory().TryGiveItem(item("Knife")));
    }

    // An item without a stack counts as 0, so the case that takes the knives away passes whether
    // or not an empty stack remains.
    int held(std::string_view name) {
        const ItemStack* stack = inventory().find(item(name));
        return stack ? stack->count : 0;
    }
};

TEST_F(ItemListTest, MakesTheRecipientHoldExactlyTheAmountNamed) {
    struct Case {
        const char* name;
        int amount;
        int held;
    };
    // The rows share one inventory and build on each other: ammunition goes from 90 down to 30 and
    // up to 200, knives from 3 to 1 to 4 to 0.
    const Case cases[] = {
        {"RifleAmmo", 30, 30}, {"RifleAmmo", 200, 200}, {"Knife", 1, 1}, {"Knife", 4, 4},
        {"M4", 12, 12},        {"PumpShotgun", 5, 5},   {"Knife", 0, 0},
    };
    // The recipient is a child of the rig, so the inventory has to be found from an object below
    // it.
    SceneObject& hand = SceneObject::create("Hand", rig.get());
    for (const Case& give : cases) {
        EXPECT_TRUE(qx_MPItemList::TryGiveItem(&hand, give.name, give.amount)) << give.name << ' ' << give.amount;
        EXPECT_EQ(held(give.name), give.held) << give.name << ' ' << give.amount;
    }
}

TEST_F(ItemListTest, RefusesAnUnlistedNameANullRecipientAndOneWithoutAnInventory) {
    expectedErrors = 3;
    EXPECT_EQ(qx_MPItemList::Instance()->getItemTypeByItemId("knife"), nullptr) << "names are matched by case";
    EXPECT_FALSE(qx_MPItemList::TryGiveItem(rig.get(), "knife", 1));
    EXPECT_FALSE(qx_MPItemList::TryGiveItem(nullptr, "Knife", 1));
    EXPECT_FALSE(qx_MPItemList::TryGiveItem(&SceneObject::create("Crate"), "Knife", 1));
    EXPECT_EQ(held("Knife"), 3);
}

}  // namespace
}  // namespace qv::test
