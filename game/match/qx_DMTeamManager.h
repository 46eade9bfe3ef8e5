#pragma once

#include "game/match/qx_MPTeamManager.h"

namespace qv {

/// A team manager whose teams are all `qx_DMTeam`. Scores never travel: each client counts them from the players'
/// frags.
class qx_DMTeamManager : public qx_MPTeamManager {
public:
    /// As of the last `RefreshTeams`; 0 where there is no such deathmatch team.
    static int scoreOf(int teamNumber);

    void RefreshTeams() override;
    void onWake() override;
};

}  // namespace qv
