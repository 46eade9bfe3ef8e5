#pragma once

#include <vector>

#include "engine/core/Timer.h"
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
    /// spawned, a count that is still on the same step changes nothing. A call before the weapon of the last came
    /// takes its place, so two spawns in a moment hand out one weapon and one set of spare rounds.
    void setNextStepWeapon(int kills, bool isRevive);

    /// By ascending `kills`.
    std::vector<ArmsRacePo> armsRaceList;
    /// The step last handed out.
    const ArmsRacePo* crrArmsRacePo = nullptr;

private:
    /// The hand-out that waits for its half second; a newer one takes its place.
    Timer pendingGive_;
};

}  // namespace qv
