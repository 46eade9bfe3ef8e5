#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/data/StoredCounter.h"

namespace qv {

/// One loadout: slot number (1 to 4) to weapon ids.
using BagWeaponList = std::map<int, std::vector<int>>;
/// Bag number to the customization chosen for each of the slots 1 to 3; 0 is none.
using BagCustomizeLists = std::map<int, std::vector<int>>;

/// The player who is logged in. Only the single-player and zombie statistics are kept on the device, and they belong
/// to the device, whichever account is in use.
struct PlayerDataVo {
    /// A formula of the experience that a level needs, in 32-bit arithmetic that wraps; the levels themselves come
    /// from the level table.
    static int getNextLvExp(int lv) {
        const auto n = static_cast<std::uint32_t>(lv);
        return static_cast<int>(15 * n * (n * n + 5) - 50);
    }

    bool ownsWeapon(int id) const;
    bool ownsCustomize(int id) const;
    void loadStoredStatistics();
    /// Works out the five rates; one whose divisor is 0 keeps its value.
    void updateRates();

    std::string userId;
    std::string name;
    int lv = 0;
    double exp = 0;
    int icon = 0;
    int banknote = 0;
    int gold = 0;
    std::string language;

    std::vector<int> buyWeaponList;
    std::vector<int> buyCustomizeList;
    /// By bag number, 1 to 5.
    std::map<int, BagWeaponList> bagWeaponListDic;
    BagCustomizeLists weaponCamouflageListDic;
    BagCustomizeLists weaponEffectListDic;
    BagCustomizeLists weaponSightListDic;
    BagCustomizeLists weaponBarrelListDic;

    // Online play: the account server's totals and this run's matches
    int kills = 0;
    int deaths = 0;
    int wins = 0;
    int matches = 0;
    int killInARow = 0;
    int maxKill = 0;
    int knifeKill = 0;
    int explosiveKill = 0;
    int headShots = 0;
    int shots = 0;
    int hits = 0;
    float killDeath = 0;
    float winRate = 0;
    float hitRate = 0;

    // Zombie mode
    StoredCounter zombieLifeTime{"zombieLifeTime"};
    StoredCounter zombieKills{"zombieKills"};
    StoredCounter zombieMaxKills{"zombieMaxKills"};

    // Single player
    StoredCounter spKills{"spKills"};
    StoredCounter spDeaths{"spDeaths"};
    StoredCounter spWins{"spWins"};
    StoredCounter spMatches{"spMatches"};
    StoredCounter spKillInARow{"spKillInARow"};
    StoredCounter spMaxKill{"spMaxKill"};
    StoredCounter spKnifeKill{"spKnifeKill"};
    StoredCounter spExplosiveKill{"spExplosiveKill"};
    StoredCounter spHeadShots{"spHeadShots"};
    float spKillDeath = 0;
    float spWinRate = 0;
};

}  // namespace qv
