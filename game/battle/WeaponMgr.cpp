/*
 * Reads the weapon table into records, lists those priced in gold or banknotes, and fills the
 * player record's five bags from the settings store. Lookups search that list, and so does the
 * ownership check, so the catalogue has to be loaded before the bags. Equipping and customizing
 * change the player record first and then write the changed list back under a key built from the
 * bag, plus the slot for weapons. Bags and slots are numbered from 1. The list's order is shared
 * state: loading, equipping and sorting change what an index into a slot's weapons means.
 */
#include "game/battle/WeaponMgr.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/data/Table.h"
#include "engine/device/Device.h"
#include "engine/device/SettingsStore.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/PrefsX.h"
#include "game/foundation/util/RandomUtil.h"
#include "kit/inventory/ItemType.h"

namespace qv {
namespace {

/// Where each type of customization is kept in the player record and in the settings store.
struct CustomizeChoices {
    BagCustomizeLists PlayerDataVo::*lists;
    const char* key;
};

// Rows must follow the numbering of CustomizeType from 1, because choicesOf uses the type less one
// as the index.
constexpr CustomizeChoices kChoices[] = {
    {&PlayerDataVo::weaponCamouflageListDic, "weaponCamouflageList"},
    {&PlayerDataVo::weaponEffectListDic, "weaponEffectList"},
    {&PlayerDataVo::weaponSightListDic, "weaponSightList"},
    {&PlayerDataVo::weaponBarrelListDic, "weaponBarrelList"},
};

/// Throwables take no customization.
constexpr int kCustomizedSlots = 3;

/// One choice for each customized slot; an entry that is missing or no number stands for none.
std::vector<int> storedChoices(const std::string& key) {
    // "5||9" gives 5, 0, 9, and "5" alone gives 5, 0, 0. Entries past the third are ignored.
    const std::vector<std::string> entries = split(Device::settings().getText(key).value_or(""), '|');
    std::vector<int> chosen(kCustomizedSlots, 0);
    for (std::size_t slot = 0; slot < chosen.size() && slot < entries.size(); ++slot)
        chosen[slot] = parseNumber<int>(entries[slot]).value_or(0);
    return chosen;
}

const CustomizeChoices& choicesOf(CustomizeType type) {
    return kChoices[static_cast<int>(type) - 1];
}

/// Null for a slot that takes none.
int* chosenCustomize(CustomizeType type, int slot, int bagId) {
    // A reference into the player record, so that writing through the returned pointer changes the
    // record itself.
    std::vector<int>& list = (PlayerDataMgr::player().*choicesOf(type).lists)[bagId];
    // Slots count from 1 and the list from 0. Throwables, slot 4, fall outside a list of three and
    // get null.
    return slot >= 1 && slot <= std::ssize(list) ? &list[slot - 1] : nullptr;
}

std::string slotKey(int bagId, int slot) {
    // Slot 3 of bag 1 gives "equipWeaponList3", and of bag 2 "equipWeaponList23". Bag 1 adds no
    // digit, so keys of the five bags cannot clash.
    return "equipWeaponList" + WeaponMgr::getBagIdKey(bagId) + std::to_string(slot);
}

/// What every account owns.
BagWeaponList basicBag() {
    return {{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
}

// The bag number must be from 1 to kBagCount, as it indexes the table unchecked.
BagWeaponList defaultBag(int bagId) {
    constexpr int kPrimaries[WeaponMgr::kBagCount] = {48, 18, 23, 21, 38};
    constexpr int kChainsaw = 47;
    BagWeaponList bag = basicBag();
    // Here bag 3 starts with primary 23 and melee 47, and keeps the basic secondary and throwable.
    // Other stores use the basic set for all bags.
    if (Main::store == StoreType::None || Main::store == StoreType::Steam) {
        bag[WeaponEquipType::Primary] = {kPrimaries[bagId - 1]};
        bag[WeaponEquipType::Melee] = {kChainsaw};
    }
    return bag;
}

WeaponPo readWeapon(const Record& row) {
    return {.id = row.integer("id"),
            .name = row.text("name"),
            .type = row.integer("type"),
            .subType = static_cast<WeaponSubType>(row.integer("subType")),
            .itemId = row.text("itemId"),
            .model = row.text("model"),
            .showSize = row.single("showSize"),
            .icon = row.text("icon"),
            .price = row.integer("price"),
            .buyType = static_cast<BuyType>(row.integer("buyType")),
            .haveSight = row.integer("haveSight"),
            .defaultSight = row.integer("defaultSight"),
            .sightOffset = row.textOrEmpty("sightOffset"),
            .damage = row.integer("damage"),
            .accuracy = row.single("accuracy"),
            .range = row.single("range"),
            .stability = row.single("stability"),
            .rateOfFire = row.single("rateOfFire"),
            .clipSize = row.integer("clipSize"),
            .reloadTime = row.single("reloadTime")};
}

template <class Key, class Member>
const WeaponPo* findBy(const std::vector<const WeaponPo*>& weapons, const Key& key, Member member) {
    // Takes the first match in the list's present order. The member pointer is applied through
    // each element's pointer.
    const auto found = std::ranges::find(weapons, key, member);
    return found == weapons.end() ? nullptr : *found;
}

}  // namespace

WeaponMgr& WeaponMgr::getInstance() {
    static WeaponMgr instance;
    return instance;
}

void WeaponMgr::loadWeaponsXml() {
    weaponList.clear();
    const auto addRow = [this](const Record& row) {
        // A deque leaves its elements in place when it grows at the end, so the pointers in
        // weaponList stay valid; a vector would move them. A repeated load appends new records and
        // keeps the old ones.
        const WeaponPo& weapon = records_.emplace_back(readWeapon(row));
        // Rows in another currency are kept as records but stay out of the list, so the lookups do
        // not find them.
        if (weapon.buyType == BuyType::Gold || weapon.buyType == BuyType::Banknote) weaponList.push_back(&weapon);
    };
    readTable(Main::isPC() && Main::store == StoreType::Steam ? "weapons_steam" : "weapons", addRow, "weapons");
    // Sorts by currency, then by price: a gold weapon at 500 comes before a banknote weapon at 10.
    // Equal ones keep the table's order.
    std::ranges::stable_sort(weaponList, {},
                             [](const WeaponPo* next) { return std::pair(next->buyType, next->price); });
}

void WeaponMgr::loadWeaponsData() {
    // Must come before loadBag: with an empty list its ownership check would find no weapon and
    // let every id pass.
    if (weaponList.empty()) loadWeaponsXml();
    PlayerDataVo& player = PlayerDataMgr::player();
    for (int bagId = 1; bagId <= kBagCount; ++bagId) {
        player.bagWeaponListDic[bagId] = loadBag(bagId);
        for (const auto& [lists, key] : kChoices) {
            (player.*lists)[bagId] = storedChoices(key + getBagIdKey(bagId));
        }
    }
    // Comes last because the order depends on the bags filled above.
    sortWeaponList();
}

BagWeaponList WeaponMgr::loadBag(int bagId) const {
    BagWeaponList bag = defaultBag(bagId);
    for (auto& [slot, ids] : bag) {
        // Each slot falls back on its own: nothing stored keeps the default for that slot alone.
        if (std::vector<int> stored = PrefsX::GetIntArray(slotKey(bagId, slot)); !stored.empty()) ids = stored;
    }
    // One weapon that is not owned drops the whole bag, its good slots included. The stored lists
    // are left as they are.
    return checkServerEquipWeapon(bag) ? bag : basicBag();
}

const WeaponPo* WeaponMgr::getWeaponById(int id) const {
    return findBy(weaponList, id, &WeaponPo::id);
}

const WeaponPo* WeaponMgr::getWeaponByName(std::string_view name) const {
    return findBy(weaponList, name, &WeaponPo::name);
}

const WeaponPo* WeaponMgr::getWeaponByItemType(const ItemType* itemType) const {
    return itemType ? findBy(weaponList, itemType->name, &WeaponPo::itemId) : nullptr;
}

const WeaponPo* WeaponMgr::getWeaponByType(int type, int typeIndex, int weaponId) const {
    for (const WeaponPo* weapon : weaponList) {
        // The index counts down only on weapons of the type, so index 2 means the third of them.
        // The id matches in any slot. A negative index never reaches zero, which leaves the id
        // alone to decide.
        if (weapon->id == weaponId || (weapon->type == type && typeIndex-- == 0)) return weapon;
    }
    return nullptr;
}

std::vector<const WeaponPo*> WeaponMgr::weaponsOfType(int type) const {
    // Works on a copy, which keeps the list's order and leaves the catalogue untouched.
    std::vector<const WeaponPo*> weapons = weaponList;
    std::erase_if(weapons, [type](const WeaponPo* weapon) { return weapon->type != type; });
    return weapons;
}

const WeaponPo* WeaponMgr::getRandomWeaponByType(int type) const {
    const std::vector<const WeaponPo*> weapons = weaponsOfType(type);
    // The empty case is split off first, as it would give an upper bound of -1.
    return weapons.empty() ? nullptr : weapons[RandomUtil::getRandomInt(0, static_cast<int>(weapons.size()) - 1)];
}

int WeaponMgr::getWeaponCountByType(int type) const {
    return static_cast<int>(weaponsOfType(type).size());
}

std::string WeaponMgr::getBagIdKey(int bagId) {
    return bagId == 1 ? "" : std::to_string(bagId);
}

bool WeaponMgr::checkServerEquipWeapon(const BagWeaponList& slots) const {
    // An id that the list does not hold passes, so only weapons on sale are tested for ownership.
    const auto passes = [this](int id) { return !getWeaponById(id) || PlayerDataMgr::player().ownsWeapon(id); };
    return std::ranges::all_of(slots, [&](const auto& slot) {
        return slot.first == WeaponEquipType::Throwable || std::ranges::all_of(slot.second, passes);
    });
}

bool WeaponMgr::checkServerEquipWeapon() const {
    return std::ranges::all_of(PlayerDataMgr::player().bagWeaponListDic,
                               [this](const auto& bag) { return checkServerEquipWeapon(bag.second); });
}

void WeaponMgr::resetDefaultEquipWeapon() const {
    BagWeaponList& bag = PlayerDataMgr::getInstance().getCurbagWeaponList();
    // Assigns through the reference, so the player record's current bag changes in place. Nothing
    // is written to the settings store here.
    if (!checkServerEquipWeapon(bag)) bag = basicBag();
}

bool WeaponMgr::isEquipped(const WeaponPo& weaponPo) {
    const BagWeaponList& bag = PlayerDataMgr::getInstance().getCurbagWeaponList();
    // Uses find rather than indexing, so a slot missing from the bag counts as not equipped and is
    // not created.
    const auto slot = bag.find(weaponPo.type);
    return slot != bag.end() && std::ranges::count(slot->second, weaponPo.id) > 0;
}

void WeaponMgr::sortWeaponList() {
    const PlayerDataVo& player = PlayerDataMgr::player();
    // The later pass ranks higher, so equipped weapons must be split off second. Both passes are
    // stable: unowned A, owned B and equipped C become B, C, A and then C, B, A. They start from
    // the present order, not from the price order.
    std::stable_partition(weaponList.begin(), weaponList.end(),
                          [&](const WeaponPo* weapon) { return player.ownsWeapon(weapon->id); });
    std::stable_partition(weaponList.begin(), weaponList.end(),
                          [](const WeaponPo* weapon) { return isEquipped(*weapon); });
}

void WeaponMgr::pay(BuyType currency, int price) {
    // The price goes in as a negative change; a currency other than these two changes nothing.
    if (currency == BuyType::Banknote) PlayerDataMgr::getInstance().setBanknote(-price, false);
    if (currency == BuyType::Gold) PlayerDataMgr::getInstance().setGold(-price, false);
}

void WeaponMgr::buyWeapon(const WeaponPo& weaponPo) {
    PlayerDataVo& player = PlayerDataMgr::player();
    // Leaving early keeps a weapon that is already owned from being listed and charged twice.
    if (player.ownsWeapon(weaponPo.id)) return;
    player.buyWeaponList.push_back(weaponPo.id);
    PlayerDataMgr::getInstance().storeOfflinePurchases();
    pay(weaponPo.buyType, weaponPo.price);
    // Sent last, so that receivers find both the weapon and the payment recorded.
    MessagerMgr::getInstance().sendMessage(MsgType::BUY_WEAPON_SUCCESS);
}

void WeaponMgr::equipWeapon(const WeaponPo& weaponPo, int bagId) {
    BagWeaponList* bag = PlayerDataMgr::getInstance().getSelectBagWeaponList(bagId);
    if (!bag) return;

    // Indexing creates an empty list when the bag has no entry for the slot yet.
    std::vector<int>& ids = (*bag)[weaponPo.type];
    // Valid only until the list changes: replacing the list below ends it, so just the throwable
    // branches may use it.
    const auto held = std::ranges::find(ids, weaponPo.id);
    // Other slots hold one weapon, which is replaced. Throwables toggle: from {8}, choosing 12
    // gives {8, 12}, then choosing 8 gives {12}, and choosing 12 again only shows the tip.
    if (weaponPo.type != WeaponEquipType::Throwable) {
        ids = {weaponPo.id};
    } else if (held == ids.end()) {
        ids.push_back(weaponPo.id);
    } else if (ids.size() > 1) {
        ids.erase(held);
    } else {
        PopupMsgBox::Show("", LocalizationText::GetText("UnloadTips"));
    }
    PrefsX::SetIntArray(slotKey(bagId, weaponPo.type), ids);
    // The equipped weapons may have changed, so the list is put in order again.
    sortWeaponList();
}

int WeaponMgr::customizeOf(CustomizeType type, int slot, int bagId) {
    const int* chosen = chosenCustomize(type, slot, bagId);
    return chosen ? *chosen : 0;
}

void WeaponMgr::setCustomize(CustomizeType type, const WeaponPo& weaponPo, int customizeId, int bagId) {
    PlayerDataVo& player = PlayerDataMgr::player();
    int* chosen = chosenCustomize(type, weaponPo.type, bagId);
    // Clearing with 0 skips the ownership test, so a choice can be taken off even when the
    // customization is not owned.
    if (!chosen || (customizeId != 0 && !player.ownsCustomize(customizeId))) return;
    *chosen = customizeId;
    const auto& [lists, key] = choicesOf(type);
    // One key holds all the slots of a bag, so the whole list is written, not just the changed
    // entry; storedChoices reads the same key on loading.
    PrefsX::SetIntArray(key + getBagIdKey(bagId), (player.*lists)[bagId]);
}

void WeaponMgr::setWeaponCamouflage(const WeaponPo& weaponPo, int customizeId, int bagId) {
    setCustomize(CustomizeType::Camo, weaponPo, customizeId, bagId);
}

void WeaponMgr::setWeaponEffect(const WeaponPo& weaponPo, int customizeId, int bagId) {
    setCustomize(CustomizeType::Effect, weaponPo, customizeId, bagId);
}

void WeaponMgr::setWeaponSight(const WeaponPo& weaponPo, int customizeId, int bagId) {
    setCustomize(CustomizeType::Sight, weaponPo, customizeId, bagId);
}

void WeaponMgr::setWeaponBarrel(const WeaponPo& weaponPo, int customizeId, int bagId) {
    setCustomize(CustomizeType::Barrel, weaponPo, customizeId, bagId);
}

}  // namespace qv
