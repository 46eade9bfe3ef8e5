#pragma once

#include "game/match/qx_MPPlayerStats.h"

namespace qv {

/// A player's stats with the three that deathmatch scoring keeps.
class qx_DMPlayerStats : public qx_MPPlayerStats {
public:
    void FullReset() override;

    int Frags = 0;
    int Deaths = 0;
    int Score = 0;

protected:
    void InitStats() override;
};

}  // namespace qv
