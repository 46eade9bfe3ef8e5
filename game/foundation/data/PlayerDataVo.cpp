/*
 * Searches the owned ids, loads the stored counters and works out the rates. updateRates uses the
 * totals as they stand, so call it after loadStoredStatistics and after each battle's numbers.
 */
#include "game/foundation/data/PlayerDataVo.h"

#include <algorithm>

#include "game/foundation/util/NumberUtil.h"

namespace qv {

bool PlayerDataVo::ownsWeapon(int id) const {
    return std::ranges::count(buyWeaponList, id) > 0;
}

bool PlayerDataVo::ownsCustomize(int id) const {
    return std::ranges::count(buyCustomizeList, id) > 0;
}

void PlayerDataVo::loadStoredStatistics() {
    // A new stored counter has to be added to this list as well, or its saved value is not loaded.
    for (StoredCounter* counter :
         {&zombieLifeTime, &zombieKills, &zombieMaxKills, &spKills, &spDeaths, &spWins, &spMatches, &spKillInARow,
          &spMaxKill, &spKnifeKill, &spExplosiveKill, &spHeadShots}) {
        counter->load();
    }
}

void PlayerDataVo::updateRates() {
    // The third argument is the scale: 3 kills and 2 deaths give 1.5, while 30 wins in 40 matches
    // give 75 percent.
    killDeath = NumberUtil::rate(kills, deaths, 1, killDeath);
    winRate = NumberUtil::rate(wins, matches, 100, winRate);
    hitRate = NumberUtil::rate(hits, shots, 100, hitRate);
    spKillDeath = NumberUtil::rate(spKills.get(), spDeaths.get(), 1, spKillDeath);
    spWinRate = NumberUtil::rate(spWins.get(), spMatches.get(), 100, spWinRate);
}

}  // namespace qv
