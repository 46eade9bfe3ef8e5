/*
 * Gives each team a score by swapping the base manager's teams for scored ones on waking and
 * adding up the players' frags at each refresh.
 */
#include "game/match/qx_DMTeamManager.h"

#include "engine/core/Fields.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerStats.h"

namespace qv {

QV_COMPONENT(qx_DMTeamManager, qx_MPTeamManager) {}

void qx_DMTeamManager::onWake() {
    qx_MPTeamManager::onWake();
    // The plain team is destroyed once its scored copy takes its place, so a team pointer taken
    // earlier no longer holds.
    for (auto& team : Teams) team = std::make_unique<qx_DMTeam>(*team);
}

int qx_DMTeamManager::scoreOf(int teamNumber) {
    const auto* team = dynamic_cast<const qx_DMTeam*>(GetTeam(teamNumber));
    return team ? team->Score : 0;
}

void qx_DMTeamManager::RefreshTeams() {
    // Zeroing first keeps refreshes repeatable: players with 3 and 4 frags give 7 every time, not
    // 14 on the second.
    for (auto& team : Teams) {
        if (auto* scored = dynamic_cast<qx_DMTeam*>(team.get())) scored->Score = 0;
    }
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (!player || player->TeamNumber < 0 || player->TeamNumber >= static_cast<int>(Teams.size())) continue;
        auto* team = dynamic_cast<qx_DMTeam*>(Teams[player->TeamNumber].get());
        const qx_MPPlayerStats* stats = player->Stats();
        if (team && stats) team->Score += stats->getInt("Frags");
    }
}

}  // namespace qv
