/*
 * Checks the text that lists a bag's weapons as name and slot, with camouflage and effect added
 * when either is set.
 */
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class GiveItemTextTest : public EngineTest {
protected:
    GiveItemTextTest() { WeaponMgr::getInstance().loadWeaponsXml(); }

    static bool everything(const WeaponPo&) { return true; }
};

TEST_F(GiveItemTextTest, NamesEachWeaponWithItsSlotAndItsDressOnlyWhenItHasOne) {
    const BagWeaponList bag{{1, {11}}, {2, {6}}, {3, {9}}, {4, {8, 999}}};
    struct Case {
        std::vector<int> camouflages, effects;
        std::string text;
    };
    // Dress lists are indexed by slot minus one, and a missing entry counts as 0: effect 5 lands
    // on slot 2, the fifth camouflage on none. Weapon 999 is unknown and left out.
    for (const auto& [camouflages, effects, text] : std::vector<Case>{
             {{}, {}, "M4|1,Pistol|2,Knife|3,Grenade|4,"},
             {{0, 0}, {0, 5}, "M4|1,Pistol|2|0|5,Knife|3,Grenade|4,"},
             {{3, 0, 0, 0, 7}, {0}, "M4|1|3|0,Pistol|2,Knife|3,Grenade|4,"},
         }) {
        EXPECT_EQ(SceneController::giveItemText(bag, camouflages, effects, everything), text);
    }
}

}  // namespace
}  // namespace qv
