/*
 * Builds a team, falling back on the spawner's default player type, and derives its number from
 * its place in the live list.
 */
#include "game/match/qx_MPTeam.h"

#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPTeamManager.h"
#include "kit/events/qx_Gameplay.h"

namespace qv {

qx_MPTeam::qx_MPTeam(std::string name, qv::Color color, const qx_MPPlayerType* playerType)
    : Name(std::move(name)),
      Color(color),
      PlayerType(playerType ? playerType : qx_MPPlayerSpawner::GetDefaultPlayerType()) {}

int qx_MPTeam::Number() const {
    if (!qx_Gameplay::IsMultiplayer) return BotNumber;
    const qx_MPTeamManager* manager = qx_MPTeamManager::Instance();
    if (!manager) return BotNumber;
    // The match is by address, so a copy of a listed team answers with its BotNumber.
    for (std::size_t i = 0; i < manager->Teams.size(); ++i) {
        if (manager->Teams[i].get() == this) return static_cast<int>(i);
    }
    return BotNumber;
}

}  // namespace qv
