#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/data/RankingVo.h"
#include "game/foundation/data/SettingVo.h"

namespace qv {

/// Owns all that is known about the local player, for the whole run: the player record, the settings, the ranking
/// list, the rewards that the menu has yet to show, and the choice of loadout.
class PlayerDataMgr {
public:
    /// Positions in `rewardList`.
    enum Reward { kGold, kBanknote, kExp };

    static PlayerDataMgr& getInstance();
    /// `playerDataVo` and `settingVo` for code that cannot run without them; an `Error` when they do not exist yet.
    static PlayerDataVo& player();
    static SettingVo& settings();

    // Logging in

    /// Replaces the player record. The level follows from `exp`; the two lists are ids joined by "|".
    void setUserInfo(std::string userId, std::string name, int lv, double exp, int banknote, int gold,
                     const std::string& buyWeaponList, const std::string& buyCustomizeList);
    /// Loads the tables, the loadouts and the statistics kept on the device.
    void loadPlayerData();
    /// Offline play as this device's guest, who owns what was bought offline before as well.
    void setOfflineModeInfo();
    /// Offline, what the player owns is kept on the device for the next offline start.
    void storeOfflinePurchases() const;
    /// Makes the player a nameless guest of this device again.
    void resetPlayerData();

    // Currencies and rewards

    void addExp(int exp);
    /// These add. A reward is shown at once, or on the return to the menu when a battle is up. The desktop has no gold.
    void setGold(int gold, bool showReward);
    void setBanknote(int banknote, bool showReward);
    void resetReward() { rewardList = {}; }
    bool checkHasTaskReward() const;

    // Statistics

    void setMPBattleData(int kills, int deaths, int wins, int matches, int killInARow, int maxKill, int knifeKill,
                         int explosiveKill, int headShots, int shots, int hits);
    void setZombieBattleData(int lifeTime, int kills);
    void setSPBattleData(int kills, int deaths, int wins, int matches, int killInARow, int knifeKill, int explosiveKill,
                         int headShots);

    // Settings

    /// Creates and applies the settings at the first call; reads the touch-control switches at every call.
    void loadSettingData();
    void setGraphicsQuality(QualityLevel level);
    void resetGraphicsQuality() const;
    void resetAntiAliasing() const;
    void resetResolution(int index) const;

    // Loadouts

    void setCurBagId(int bagId);
    BagWeaponList& getCurbagWeaponList() const;
    /// Null when there is no such bag.
    BagWeaponList* getSelectBagWeaponList(int bagId) const;
    std::vector<int>& getCurCamouflageList() const;
    std::vector<int>& getCurEffectList() const;
    std::vector<int>& getCurSightList() const;
    std::vector<int>& getCurBarrelList() const;

    std::string deviceId;
    /// The device identifier until a login succeeds, then the account's id.
    std::string userId;
    /// With `sdkInit`, the name that the registration prompt suggests.
    std::string userName;
    bool sdkInit = false;
    bool offlineMode = false;
    /// Null until the first login; replaced by each one, so keep no pointer to it.
    std::unique_ptr<PlayerDataVo> playerDataVo;
    /// Null until the menu's first start.
    std::unique_ptr<SettingVo> settingVo;
    std::optional<std::vector<RankingVo>> rankingList;
    std::array<int, 3> rewardList{};
    int curBagId = 1;

private:
    void becomeGuest();
    void grantReward(Reward kind, int amount);
    void createSettings();
};

}  // namespace qv
