/*
 * Logs a player in with a chosen store and set of owned weapons, then checks the bags, skin lists
 * and armoury order that come out of it. PlayerDataMgr holds the player's bags and WeaponMgr the
 * catalogue, so both are reached as shared instances. Stored settings have to be written before
 * logIn, which is where they are read. Later calls to equipWeapon change a bag and its stored copy
 * together.
 */
#include "engine/device/Device.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/util/PrefsX.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A player who logs in on a device of his own, owning those weapons.
class WeaponMgrTest : public EngineTest {
protected:
    // A data folder in the test's own scratch space, so that stored bags and skins do not pass
    // between tests.
    WeaponMgrTest() { Device::openDataFolder(scratch.path() / "device"); }
    ~WeaponMgrTest() override { Main::store = store_; }

    static WeaponMgr& weapons() { return WeaponMgr::getInstance(); }

    static void logIn(StoreType store, const std::string& owned) {
        Main::store = store;
        // The store is set and the old list emptied before the data loads, because the starting
        // bags depend on the store and the catalogue must be filled anew.
        weapons().weaponList.clear();
        PlayerDataMgr::getInstance().setUserInfo("device-A", "Ada", 0, 0, 0, 0, owned, "");
        weapons().loadWeaponsData();
    }
    static std::string everyWeapon() {
        std::string ids;
        for (const WeaponPo* weapon : weapons().weaponList) ids += std::to_string(weapon->id) + "|";
        // Drops the bar after the last id, giving the form "11|6|9". The list must not be empty,
        // so a login has to come first.
        ids.pop_back();
        return ids;
    }
    // Returns a copy, which a later change of the bag does not touch; at() throws for a bag that
    // does not exist.
    static BagWeaponList bag(int bagId) { return PlayerDataMgr::player().bagWeaponListDic.at(bagId); }

private:
    const StoreType store_ = Main::store;
};

TEST_F(WeaponMgrTest, EachBagStartsWithItsStoresWeaponsOrTheBasicSetWhenOneIsNotOwned) {
    logIn(StoreType::Steam, "");
    const std::string all = everyWeapon();
    // Slot number to weapon ids. Slot 1 is the primary and slot 4 the throwables, and a slot holds
    // a list because throwables can be several.
    const BagWeaponList basic{{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
    const struct {
        StoreType store;
        std::string owned;
        int bagId;
        BagWeaponList expected;
    } cases[] = {
        {StoreType::Steam, all, 1, {{1, {48}}, {2, {6}}, {3, {47}}, {4, {8}}}},
        {StoreType::Steam, all, 5, {{1, {38}}, {2, {6}}, {3, {47}}, {4, {8}}}},
        {StoreType::None, all, 3, {{1, {23}}, {2, {6}}, {3, {47}}, {4, {8}}}},
        {StoreType::Steam, "11|6|9|8", 1, basic},
        {StoreType::Steam, "11|6|9|8", 4, basic},
        {StoreType::Android, all, 2, basic},
    };
    // Bag 1 on Steam wants 48 and 47. A player who owns just 11, 6, 9 and 8 gets the whole basic
    // set, not a mixture of the two.
    for (const auto& [store, owned, bagId, expected] : cases) {
        logIn(store, owned);
        EXPECT_EQ(bag(bagId), expected) << static_cast<int>(store) << " " << owned << " bag " << bagId;
    }

    // A stored bag: an unowned primary gives way to the basic set, and an unowned throwable stays.
    PrefsX::SetIntArray("equipWeaponList21", {18});
    // The key ends in the bag and then the slot: 44 is slot 4 of bag 4, and 21 above is slot 1 of
    // bag 2. Bag 1 leaves its number out, as in equipWeaponList4.
    PrefsX::SetIntArray("equipWeaponList44", {8, 50});
    logIn(StoreType::Android, "11|6|9|8");
    EXPECT_EQ(bag(2), basic);
    EXPECT_EQ(bag(4).at(4), (std::vector<int>{8, 50}));
}

/// Stored skin lists as a damaged or older settings file may hold them: each entry stands alone.
TEST_F(WeaponMgrTest, AStoredSkinListTakesNoneForEachEntryThatIsMissingOrMalformed) {
    const struct {
        const char* key;
        const char* stored;
        // A pointer to member, so that one loop can check the list of each kind of skin.
        BagCustomizeLists PlayerDataVo::*lists;
        int bagId;
        std::vector<int> read;
    } cases[] = {
        {"weaponCamouflageList", "12|x|7", &PlayerDataVo::weaponCamouflageListDic, 1, {12, 0, 7}},
        {"weaponEffectList2", "5", &PlayerDataVo::weaponEffectListDic, 2, {5, 0, 0}},
        {"weaponSightList3", "2003|2004|2005|2006", &PlayerDataVo::weaponSightListDic, 3, {2003, 2004, 2005}},
        {"weaponBarrelList4", "|3.5|9", &PlayerDataVo::weaponBarrelListDic, 4, {0, 0, 9}},
        {"weaponBarrelList5", "", &PlayerDataVo::weaponBarrelListDic, 5, {0, 0, 0}},
    };
    // An entry that is no whole number reads as 0 without moving its neighbours: "12|x|7" gives
    // 12, 0, 7, and 3.5 is not cut to 3. Short lists are filled up to three with zeros and a
    // fourth entry is dropped.
    for (const auto& c : cases) Device::settings().set(c.key, std::string(c.stored));
    logIn(StoreType::Steam, "");
    for (const auto& c : cases) EXPECT_EQ((PlayerDataMgr::player().*c.lists).at(c.bagId), c.read) << c.key;

    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.setCurBagId(4);
    EXPECT_EQ(data.getCurBarrelList(), (std::vector<int>{0, 0, 9})) << "the current bag's";
    data.setCurBagId(3);
    EXPECT_EQ(data.getCurSightList(), (std::vector<int>{2003, 2004, 2005}));
    EXPECT_EQ(data.getCurBarrelList(), (std::vector<int>{0, 0, 0}));
}

TEST_F(WeaponMgrTest, TheArmouryShowsTheBagsWeaponsThenTheOwnedOnesThenTheRestEachInGoldThenBanknotesByPrice) {
    logIn(StoreType::Steam, "11|6|9|8|12|2|47");
    const std::vector<const WeaponPo*>& list = weapons().weaponList;
    // Seven weapons are owned, so a list of more than ten has at least four in the last group, and
    // front() and back() are valid.
    ASSERT_GT(list.size(), 10u);
    const auto group = [](const WeaponPo* weapon) {
        // Being equipped is asked first, since an equipped weapon is usually owned as well and
        // would otherwise land in the second group.
        return WeaponMgr::isEquipped(*weapon) ? 0 : PlayerDataMgr::player().ownsWeapon(weapon->id) ? 1 : 2;
    };
    const auto order = [&](const WeaponPo* weapon) {
        return std::tuple(group(weapon), weapon->buyType, weapon->price);
    };
    // Tuples compare from the left, so price decides only between weapons of the same group and
    // currency.
    EXPECT_TRUE(std::ranges::is_sorted(list, {}, order));
    EXPECT_EQ(group(list.front()), 0);
    EXPECT_EQ(group(list.back()), 2);
}

TEST_F(WeaponMgrTest, AThrowableIsAddedOrTakenOutOfItsSlotButTheLastOneStays) {
    logIn(StoreType::Android, "");
    const int bagId = 1;
    const WeaponPo& grenade = *weapons().getWeaponById(8);
    const WeaponPo* other = nullptr;
    for (const WeaponPo* weapon : weapons().weaponList) {
        // Settles on the last throwable other than 8, the one that each bag starts with here.
        if (weapon->type == WeaponEquipType::Throwable && weapon->id != 8) other = weapon;
    }
    ASSERT_NE(other, nullptr);
    const auto throwables = [&] { return bag(bagId).at(WeaponEquipType::Throwable); };

    weapons().equipWeapon(*other, bagId);
    EXPECT_EQ(throwables(), (std::vector<int>{8, other->id}));
    weapons().equipWeapon(grenade, bagId);
    // Equipping what is already in the slot takes it out: {8, other} becomes {other}. Doing the
    // same to the one that remains changes nothing, so the slot is never emptied.
    EXPECT_EQ(throwables(), (std::vector<int>{other->id}));
    weapons().equipWeapon(*other, bagId);
    EXPECT_EQ(throwables(), (std::vector<int>{other->id})) << "the last throwable was taken out";
    EXPECT_EQ(PrefsX::GetIntArray("equipWeaponList4"), (std::vector<int>{other->id}));

    // A gun takes the whole of its slot.
    weapons().equipWeapon(*weapons().getWeaponById(12), bagId);
    EXPECT_EQ(bag(bagId).at(WeaponEquipType::Primary), (std::vector<int>{12}));
}

}  // namespace
}  // namespace qv
