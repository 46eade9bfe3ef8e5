#include "game/match/qx_MPTeamManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/battle/BattleMgr.h"
#include "game/match/qx_DMTeamManager.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPPlayerStats.h"

namespace qv {

void qx_MPTeamManager::Entry::describe(Fields<Entry>& fields) {
    fields.add("name", &Entry::name).add("color", &Entry::color).add("playerType", &Entry::playerType);
}

QV_COMPONENT(qx_MPTeamManager, Component) {
    fields.add("teams", &qx_MPTeamManager::entries);
}

QV_COMPONENT(qx_DMTeamManager, qx_MPTeamManager) {}

qx_MPTeam::qx_MPTeam(std::string name, qv::Color color, const qx_MPPlayerType* playerType)
    : Name(std::move(name)), Color(color), PlayerType(playerType) {}

int qx_MPTeam::Number() const {
    if (const qx_MPTeamManager* manager = qx_MPTeamManager::Instance()) {
        for (std::size_t number = 0; number < manager->Teams.size(); ++number) {
            if (manager->Teams[number].get() == this) return static_cast<int>(number);
        }
    }
    return BotNumber;
}

void qx_MPTeamManager::onWake() {
    Teams.clear();
    const qx_MPPlayerType* fallback = qx_MPPlayerSpawner::GetDefaultPlayerType();
    Teams.push_back(std::make_unique<qx_MPTeam>(kNoTeam, kWhite, fallback));
    for (const Entry& entry : entries) {
        const qx_MPPlayerType* type = nullptr;
        if (!entry.playerType.empty() && qx_MPPlayerSpawner::Instance()) {
            type = qx_MPPlayerSpawner::GetPlayerTypeByName(entry.playerType);
        }
        Teams.push_back(std::make_unique<qx_MPTeam>(entry.name, entry.color, type ? type : fallback));
    }
}

void qx_MPTeamManager::onDisable() {
    if (instance_.get() == this) instance_ = nullptr;
}

int qx_MPTeamManager::TeamCount() {
    return Instance() ? static_cast<int>(Instance()->Teams.size()) : 0;
}

qx_MPTeam* qx_MPTeamManager::GetTeam(int number) {
    return IsValidTeamNumber(number) ? Instance()->Teams[number].get() : nullptr;
}

std::string qx_MPTeamManager::GetTeamName(int number) {
    const qx_MPTeam* team = GetTeam(number);
    return team ? team->Name : std::string();
}

Color qx_MPTeamManager::GetTeamColor(int number) {
    const qx_MPTeam* team = GetTeam(number);
    return team ? team->Color : kWhite;
}

void qx_MPTeamManager::refresh() {
    if (qx_MPTeamManager* manager = Instance()) manager->RefreshTeams();
}

const qx_MPPlayerType* qx_MPTeamManager::GetTeamPlayerType(int number) const {
    const qx_MPTeam* team = GetTeam(number);
    return team && team->PlayerType && number > 0 ? team->PlayerType : qx_MPPlayerSpawner::GetDefaultPlayerType();
}

std::string qx_MPTeamManager::GetTeamPlayerTypeName(int number) const {
    const qx_MPPlayerType* type = GetTeamPlayerType(number);
    return type ? type->name : std::string();
}

int qx_MPTeamManager::GetTeamSize(int number) {
    int size = 0;
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) size += player->TeamNumber == number;
    return size;
}

int qx_MPTeamManager::GetSmallestTeam() const {
    const int count = static_cast<int>(Teams.size());
    if (count < 2) return 0;
    if (qx_MPNetworkPlayer::Players().empty()) return rng().integer(1, count - 1);
    int smallest = 1;
    for (int number = 2; number < count; ++number) {
        if (GetTeamSize(number) <= GetTeamSize(smallest)) smallest = number;
    }
    return smallest;
}

void qx_DMTeamManager::onWake() {
    qx_MPTeamManager::onWake();
    for (std::unique_ptr<qx_MPTeam>& team : Teams) team = std::make_unique<qx_DMTeam>(*team);
}

void qx_DMTeamManager::RefreshTeams() {
    for (const std::unique_ptr<qx_MPTeam>& team : Teams) static_cast<qx_DMTeam&>(*team).Score = 0;
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        auto* team = dynamic_cast<qx_DMTeam*>(player->Team());
        if (team && player->Stats()) team->Score += player->Stats()->getInt("Frags");
    }
}

int qx_DMTeamManager::scoreOf(int teamNumber) {
    const auto* team = dynamic_cast<const qx_DMTeam*>(GetTeam(teamNumber));
    return team ? team->Score : 0;
}

}  // namespace qv
