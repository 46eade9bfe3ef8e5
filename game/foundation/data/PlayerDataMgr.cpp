/*
 * Builds the player record at a login and then applies to it what the player earns, plays, buys
 * and equips. Each route in goes through setUserInfo, which replaces the record, and the guest
 * routes follow it with loadPlayerData, which fills the tables and the stored counters. Battle
 * results go two ways: online totals change only in memory, while zombie and single-player ones go
 * through the stored counters. Rewards earned during a battle collect in `rewardList`. The loadout
 * getters hand out references into the current record, so these end with it.
 */
#include "game/foundation/data/PlayerDataMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/battle/ArmsRaceMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/DailyProgress.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/util/NumberUtil.h"
#include "game/foundation/util/PrefsX.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/MainUI.h"
#include "game/menus/ShopMgr.h"
#include "kit/events/qx_Gameplay.h"

namespace qv {
namespace {

/// The guest whom offline play and a logout leave behind.
constexpr const char* kGuestName = "Guest";
// Written in the joined form that setUserInfo takes, so "11|6|9|8" becomes the four ids 11, 6, 9
// and 8.
constexpr const char* kStarterWeapons = "11|6|9|8";
constexpr const char* kStarterCustomizations = "1";
/// What the device's guest owns, the starters included, once something was bought offline.
constexpr const char* kOfflineWeaponsKey = "offlineBuyWeaponList";
constexpr const char* kOfflineCustomizationsKey = "offlineBuyCustomizeList";

// Text that does not parse counts as owning nothing, and the login goes on.
std::vector<int> idsOf(const std::string& joined) {
    return NumberUtil::parseList(joined).value_or(std::vector<int>{});
}

/// Stops at the ends of the integers rather than wrap around.
void addWithin(int& total, int amount) {
    // The sum is made in 64 bits and only then clamped: 2,147,483,000 plus 1,000 gives
    // 2,147,483,647. A negative amount, as for a purchase, works the same way towards the lower
    // end.
    total = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} + amount, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

void refreshPlayerInfo() {
    MessagerMgr::getInstance().sendMessage(MsgType::REF_PLAYER_INFO);
}

// Uses find instead of the map's index operator, which would quietly insert an empty list for an
// unknown bag.
template <class T>
T& bagEntry(std::map<int, T>& lists, int bagId) {
    const auto entry = lists.find(bagId);
    if (entry == lists.end()) throw Error("the player has no bag {}", bagId);
    return entry->second;
}

}  // namespace

PlayerDataMgr& PlayerDataMgr::getInstance() {
    static PlayerDataMgr instance;
    return instance;
}

PlayerDataVo& PlayerDataMgr::player() {
    if (!getInstance().playerDataVo) throw Error("there is no player yet");
    return *getInstance().playerDataVo;
}

SettingVo& PlayerDataMgr::settings() {
    if (!getInstance().settingVo) throw Error("the settings have not been loaded yet");
    return *getInstance().settingVo;
}

void PlayerDataMgr::setUserInfo(std::string userId, std::string name, int /*lv*/, double exp, int banknote, int gold,
                                const std::string& buyWeaponList, const std::string& buyCustomizeList) {
    // Filled aside and swapped in whole, so the old record stays in place if something here
    // throws. The arguments are copied into the record first, because the moves at the end leave
    // them without their text.
    auto record = std::make_unique<PlayerDataVo>();
    record->userId = userId;
    record->name = name;
    record->exp = exp;
    record->lv = BasisXmlMgr::getInstance().getLvByExp(exp);
    record->banknote = banknote;
    record->gold = gold;
    record->buyWeaponList = idsOf(buyWeaponList);
    record->buyCustomizeList = idsOf(buyCustomizeList);
    playerDataVo = std::move(record);
    this->userId = std::move(userId);
    qx_Gameplay::playerName = std::move(name);
}

// Call it after setUserInfo: the last step goes through player(), which throws without a record,
// and a new record brings new counters that have to be loaded.
void PlayerDataMgr::loadPlayerData() {
    SceneMgr::getInstance().loadScenesData();
    WeaponMgr::getInstance().loadWeaponsData();
    ShopMgr::getInstance().loadShopData();
    CustomizeMgr::getInstance().loadData();
    ArmsRaceMgr::getInstance().loadData();
    player().loadStoredStatistics();
}

void PlayerDataMgr::becomeGuest() {
    // `userId` goes in by value, so the member can be its own source and comes back unchanged.
    setUserInfo(userId, kGuestName, 0, 0, 0, 0, kStarterWeapons, kStarterCustomizations);
    loadPlayerData();
}

void PlayerDataMgr::setOfflineModeInfo() {
    offlineMode = true;
    setUserInfo(userId, kGuestName, 0, 0, 0, 0, kStarterWeapons, kStarterCustomizations);
    PlayerDataVo& record = player();
    // The stored lists hold the starters too, so ids already owned are skipped: starters 11, 6, 9,
    // 8 and a stored 11, 6, 9, 8, 20 add only 20. This happens before loadPlayerData, so that the
    // loaders run with the full set of owned items.
    const auto addStored = [](std::vector<int>& owned, const char* key) {
        for (const int id : PrefsX::GetIntArray(key))
            if (std::ranges::find(owned, id) == owned.end()) owned.push_back(id);
    };
    addStored(record.buyWeaponList, kOfflineWeaponsKey);
    addStored(record.buyCustomizeList, kOfflineCustomizationsKey);
    loadPlayerData();
    if (MainUI::instance) MainUI::instance->showViewInfo();
}

void PlayerDataMgr::storeOfflinePurchases() const {
    // Without this check, an account's purchases would end up in the device guest's lists.
    if (!offlineMode || !playerDataVo) return;
    const SettingsStore::Batch stored(Device::settings());
    PrefsX::SetIntArray(kOfflineWeaponsKey, playerDataVo->buyWeaponList);
    PrefsX::SetIntArray(kOfflineCustomizationsKey, playerDataVo->buyCustomizeList);
}

/// A logout also forgets the account, so that the next guest login is the device's own again.
void PlayerDataMgr::resetPlayerData() {
    UserMsgController::getInstance().forgetAccount();
    // Has to come before becomeGuest, which builds the new record from `userId`. With no device
    // identifier the current id stays.
    if (!deviceId.empty()) userId = deviceId;
    becomeGuest();
    WeaponMgr::getInstance().resetDefaultEquipWeapon();
}

// The level is worked out before the message goes out, so listeners find both values up to date.
// Experience has no popup of its own here; it goes into `rewardList` in and out of battle.
void PlayerDataMgr::addExp(int exp) {
    PlayerDataVo& record = player();
    record.exp += exp;
    record.lv = BasisXmlMgr::getInstance().getLvByExp(record.exp);
    refreshPlayerInfo();
    addWithin(rewardList[kExp], exp);
}

void PlayerDataMgr::setGold(int gold, bool showReward) {
    // On the desktop the whole call does nothing, so neither the balance nor the reward list
    // changes.
    if (Main::isPC()) return;
    addWithin(player().gold, gold);
    refreshPlayerInfo();
    grantReward(kGold, showReward ? gold : 0);
}

void PlayerDataMgr::setBanknote(int banknote, bool showReward) {
    addWithin(player().banknote, banknote);
    refreshPlayerInfo();
    grantReward(kBanknote, showReward ? banknote : 0);
}

/// Out of a battle the reward shows at once; in one it waits for the menu.
void PlayerDataMgr::grantReward(Reward kind, int amount) {
    // Stops spending, which comes in as a negative amount, and also the 0 that callers pass when
    // no reward is to be shown.
    if (amount <= 0) return;
    if (SceneController::instance) {
        // Rewards of one kind add up during a battle: 50 and then 30 banknotes wait as 80.
        addWithin(rewardList[kind], amount);
        return;
    }
    PopupReward::Show("", kind == kGold ? amount : 0, kind == kBanknote ? amount : 0, 0);
    SoundUtil::playUISound("get_gold", SoundUtil::kOnce);
}

bool PlayerDataMgr::checkHasTaskReward() const {
    // One snapshot serves the whole search, so the store is not read again for each task.
    const DailyProgress progress;
    return std::ranges::any_of(BasisXmlMgr::getInstance().taskList, [&](const TaskPo& task) {
        return progress.countFor(task) && progress.isFinished(task) && !progress.isClaimed(task);
    });
}

void PlayerDataMgr::setMPBattleData(int kills, int deaths, int wins, int matches, int killInARow, int maxKill,
                                    int knifeKill, int explosiveKill, int headShots, int shots, int hits) {
    PlayerDataVo& record = player();
    record.kills += kills;
    record.deaths += deaths;
    record.wins += wins;
    record.matches += matches;
    record.knifeKill += knifeKill;
    record.explosiveKill += explosiveKill;
    record.headShots += headShots;
    record.shots += shots;
    record.hits += hits;
    record.killInARow = std::max(record.killInARow, killInARow);
    // A positive `maxKill` is taken as it is. With 0 this match's kills compete with the record: a
    // best of 12 stays after a match of 9 and becomes 15 after one of 15.
    record.maxKill = maxKill > 0 ? maxKill : std::max(record.maxKill, kills);
}

// The kills count twice, once towards the running total and once as a candidate for the best game;
// the life time is only a candidate for the longest.
void PlayerDataMgr::setZombieBattleData(int lifeTime, int kills) {
    PlayerDataVo& record = player();
    const SettingsStore::Batch oneGame(Device::settings());
    record.zombieLifeTime.raiseTo(lifeTime);
    record.zombieKills.add(kills);
    record.zombieMaxKills.raiseTo(kills);
}

// `kills` is also the candidate for the best battle, which is why there is no separate argument
// for it as in setMPBattleData.
void PlayerDataMgr::setSPBattleData(int kills, int deaths, int wins, int matches, int killInARow, int knifeKill,
                                    int explosiveKill, int headShots) {
    PlayerDataVo& record = player();
    const SettingsStore::Batch oneBattle(Device::settings());
    record.spKills.add(kills);
    record.spDeaths.add(deaths);
    record.spWins.add(wins);
    record.spMatches.add(matches);
    record.spKnifeKill.add(knifeKill);
    record.spExplosiveKill.add(explosiveKill);
    record.spHeadShots.add(headShots);
    record.spKillInARow.raiseTo(killInARow);
    record.spMaxKill.raiseTo(kills);
}

void PlayerDataMgr::setCurBagId(int bagId) {
    // Set before the sort, so that the sort runs with the new bag as the current one. The number
    // is not checked here; the getters for the current bag throw when it has no entry.
    curBagId = bagId;
    WeaponMgr::getInstance().sortWeaponList();
}

BagWeaponList& PlayerDataMgr::getCurbagWeaponList() const {
    return bagEntry(player().bagWeaponListDic, curBagId);
}

// Unlike getCurbagWeaponList this does not throw, and it also gives null before the first login.
BagWeaponList* PlayerDataMgr::getSelectBagWeaponList(int bagId) const {
    if (!playerDataVo) return nullptr;
    const auto bag = playerDataVo->bagWeaponListDic.find(bagId);
    return bag != playerDataVo->bagWeaponListDic.end() ? &bag->second : nullptr;
}

std::vector<int>& PlayerDataMgr::getCurCamouflageList() const {
    return bagEntry(player().weaponCamouflageListDic, curBagId);
}

std::vector<int>& PlayerDataMgr::getCurEffectList() const {
    return bagEntry(player().weaponEffectListDic, curBagId);
}

std::vector<int>& PlayerDataMgr::getCurSightList() const {
    return bagEntry(player().weaponSightListDic, curBagId);
}

std::vector<int>& PlayerDataMgr::getCurBarrelList() const {
    return bagEntry(player().weaponBarrelListDic, curBagId);
}

}  // namespace qv
