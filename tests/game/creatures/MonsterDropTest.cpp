/*
 * Kills monsters made from their prefabs and checks what lies in the world afterwards. The fixture
 * gives the shared managers fresh player data and settings, loads the weapon table and lays a
 * floor, and a kill then runs through the ordinary damage handler. Loot is found by searching the
 * whole world, so the drops of earlier kills in a test still count until something destroys them.
 */
#include "engine/core/World.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/match/qx_MPItemList.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/ItemType.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A zombie game's monsters as their templates make them, killed on a floor or beyond its edge.
class MonsterDropTest : public EngineTest {
protected:
    // The SceneController object below is a member with an initializer, so it exists before this
    // body runs.
    MonsterDropTest() {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        BattleMgr::getInstance().reset();
        WeaponMgr::getInstance().loadWeaponsXml();
        // The box is 1 high and centred at -0.5, so its top is at y = 0, and it reaches from -20
        // to 20 in x and z.
        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
    }

    /// The monster of that template and kind, dead where it stood.
    void kill(const char* file, int type, Vec3 place) {
        Monster& monster =
            instantiate(fmt::format("Prefab/Model/Monster/{}", file), place, kNoRotation).require<Monster>();
        // The type is written before the first step, so that step already runs with it.
        monster.monsterPo.type = type;
        step();
        monster.object().require<MonsterDamageHandler>().Damage({1000, &battle.object(), DamageType::Bullet});
        stepSeconds(1);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(monster.isDie);
    }

    static std::vector<ItemPickup*> pickups() { return World::findComponents<ItemPickup>(Inactive::Include); }

    SceneController& battle =
        build("components: [SceneController: {enabled: false}, qx_MPItemList]").require<SceneController>();
};

TEST_F(MonsterDropTest, AGiantLeavesAWeaponWithAFullBankOfAmmunition) {
    kill("Butcher", 3, kZero);
    const auto dropped = pickups();
    ASSERT_EQ(dropped.size(), 1u);
    const ItemType* type = dropped[0]->Type;
    ASSERT_TRUE(type);
    const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponByItemType(type);
    ASSERT_TRUE(weapon) << type->name;
    EXPECT_EQ(weapon->type, WeaponEquipType::Primary);
    // The pickup must hold exactly the capacity of its own item type, whichever weapon was
    // dropped.
    EXPECT_EQ(dropped[0]->Amount, type->Capacity);
}

TEST_F(MonsterDropTest, ACarrierOnHardAlwaysLeavesItsSuppliesAndNothingIsLeftOverNoGround) {
    PlayerDataMgr::settings().difficulty = DifficultyLevel::Hard;
    // The six carriers fall at x = -15 to 10, five apart, all well inside the floor's edge at 20.
    for (int carrier = 0; carrier < 6; ++carrier) kill("Bloater", 2, {-15.f + 5 * carrier, 0, 0});
    const auto dropped = pickups();
    ASSERT_EQ(dropped.size(), 6u);
    for (const ItemPickup* pickup : dropped)
        EXPECT_TRUE(pickup->object().root().findDescendant("DropEffectBlue(Clone)"));

    // Beyond the floor's edge there is no ground below.
    kill("Butcher", 3, {30, 0, 0});
    kill("Bloater", 2, {30, 0, 5});
    // The first six pickups still lie there, so an unchanged count means that neither kill at x =
    // 30 dropped one.
    EXPECT_EQ(pickups().size(), 6u);
}

/// Its supplies lie where it fell, also on a roof: the ground far below lies inside the building.
TEST_F(MonsterDropTest, AMonsterKilledOnARoofLeavesItsSuppliesOnTheRoof) {
    PlayerDataMgr::settings().difficulty = DifficultyLevel::Hard;
    // Centred at y = 2 and 4 high, the block has its roof at y = 4, while the floor under it stays
    // at y = 0.
    build("{layer: Building, position: [0, 2, 10], components: [BoxCollider: {size: [8, 4, 8], static: true}]}");
    kill("Bloater", 2, {0, 4, 10});
    const auto dropped = pickups();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NEAR(dropped[0]->object().root().position().y, 4, 0.01f);
}

/// An ordinary monster leaves its death spawn under a blue glow or, one time in sixteen, cash under a yellow one, of
/// the tier of the time survived so far.
TEST_F(MonsterDropTest, AnOrdinaryMonsterSometimesLeavesCashOfTheTierOfTheTimeSurvived) {
    const struct {
        float gameLength;
        // The limits belong to the lower tier: 180 still gives tier 1, and 181 gives tier 2.
        int tier;
    } cases[] = {{0, 1}, {180, 1}, {181, 2}, {480, 2}, {481, 3}, {1200, 3}, {1201, 4}};
    const auto cash = [] {
        std::vector<SceneObject*> found;
        for (SceneObject* root : World::roots())
            if (root->name().starts_with("PickupCash")) found.push_back(root);
        return found;
    };
    for (const auto& [gameLength, tier] : cases) {
        SCOPED_TRACE(gameLength);
        BattleMgr::getInstance().gameLength = gameLength;
        int kills = 0;
        // At one chance in sixteen, 400 kills without cash are practically impossible, so reaching
        // the limit means that cash no longer drops.
        for (; kills < 400 && cash().empty(); ++kills) {
            Monster& monster = instantiate("Prefab/Model/Monster/Walker", kZero, kNoRotation).require<Monster>();
            monster.monsterPo.type = 1;
            step();
            monster.object().require<MonsterDamageHandler>().Damage({1000, &battle.object(), DamageType::Bullet});
            stepSeconds(0.1f);
            ASSERT_TRUE(monster.isDie);
            monster.object().destroyNow();
        }
        ASSERT_EQ(cash().size(), 1u) << "after " << kills << " kills";
        SceneObject& bundle = *cash()[0];
        EXPECT_EQ(bundle.name(), fmt::format("PickupCash{}(Clone)", tier));
        EXPECT_TRUE(bundle.findDescendant("DropEffectYellow(Clone)"));
        for (ItemPickup* pickup : pickups()) {
            EXPECT_TRUE(pickup->object().findDescendant("DropEffectBlue(Clone)"));
            pickup->object().destroyNow();
        }
        // Cash left behind would end the next case's loop before its first kill, and that case
        // would then check the old tier.
        bundle.destroyNow();
    }
}

}  // namespace
}  // namespace qv
