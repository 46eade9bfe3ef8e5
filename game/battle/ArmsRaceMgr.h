#pragma once

#include <vector>

#include "game/battle/ArmsRacePo.h"

namespace qv {

/// The arms race's ladder: the player's one weapon follows the kill count.
class ArmsRaceMgr {
public:
    static ArmsRaceMgr& getInstance();

    void loadData();
    void loadDataXml();

    const ArmsRacePo* getArmsRacePoById(int id) const;
    /// The last step when no earlier one fits; null for an empty ladder.
    const ArmsRacePo* getArmsRacePoByKills(int kills) const;

    /// Empties the player's hands and, half a second later, gives the step's weapon. Unless the player has just
    /// spawned, a count that is still on the same step changes nothing. A second call within that half second takes
    /// the place of the first, so that the weapon and its spare rounds are given once.
    void setNextStepWeapon(int kills, bool isRevive);

    /// By ascending `kills`.
    std::vector<ArmsRacePo> armsRaceList;
    /// The step last handed out.
    const ArmsRacePo* crrArmsRacePo = nullptr;

private:
    /// Counts the hand-outs begun, so that only the latest one gives its weapon.
    int handOuts_ = 0;
};

}  // namespace qv
