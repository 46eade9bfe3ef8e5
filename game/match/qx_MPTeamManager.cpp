/*
 * Builds the numbered team list from content and answers lookups by number. The wake creates the
 * teams in order, and the start then gives them their player types. The static lookups go through
 * the enabled manager and fall back on neutral values without one. Team sizes are not stored but
 * counted from the network players at each call.
 */
#include "game/match/qx_MPTeamManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPPlayerType.h"

namespace qv {

void qx_MPTeamManager::Entry::describe(Fields<Entry>& fields) {
    fields.add("name", &Entry::name).add("color", &Entry::color).add("playerType", &Entry::playerType);
}

QV_COMPONENT(qx_MPTeamManager, Component) {
    fields.add("teams", &qx_MPTeamManager::entries);
}

void qx_MPTeamManager::onWake() {
    Teams.clear();
    Teams.push_back(std::make_unique<qx_MPTeam>(kNoTeam, kWhite, nullptr));
    for (const Entry& entry : entries) Teams.push_back(std::make_unique<qx_MPTeam>(entry.name, entry.color, nullptr));
}

void qx_MPTeamManager::onStart() {
    for (std::size_t i = 0; i < Teams.size(); ++i) {
        qx_MPTeam& team = *Teams[i];
        // Position 0 has no entry, so team i reads entries[i - 1]: team 2 takes its type from
        // entries[1]. The upper bound covers a list longer than the entries.
        const std::string* wanted = i > 0 && i <= entries.size() ? &entries[i - 1].playerType : nullptr;
        if (wanted && !wanted->empty()) team.PlayerType = qx_MPPlayerSpawner::GetPlayerTypeByName(*wanted);
        if (!team.PlayerType) team.PlayerType = qx_MPPlayerSpawner::GetDefaultPlayerType();
    }
}

void qx_MPTeamManager::onDisable() {
    // Only the registered manager clears the handle, so one enabled before this one goes stays
    // registered.
    if (instance_.get() == this) instance_ = nullptr;
}

int qx_MPTeamManager::TeamCount() {
    const qx_MPTeamManager* manager = Instance();
    return manager ? static_cast<int>(manager->Teams.size()) : 0;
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
    if (number <= 0 || number >= static_cast<int>(Teams.size())) return qx_MPPlayerSpawner::GetDefaultPlayerType();
    return Teams[number]->PlayerType;
}

std::string qx_MPTeamManager::GetTeamPlayerTypeName(int number) const {
    const qx_MPPlayerType* type = GetTeamPlayerType(number);
    return type ? type->name : std::string();
}

int qx_MPTeamManager::GetSmallestTeam() const {
    const int count = static_cast<int>(Teams.size());
    // The draw starts at 1 to leave out "NoTeam".
    if (qx_MPNetworkPlayer::Players().empty()) return RandomUtil::getRandomInt(1, count - 1);
    int smallest = 1;
    for (int team = 1; team < count; ++team) {
        // Among equal teams the later one wins.
        if (GetTeamSize(team) <= GetTeamSize(smallest)) smallest = team;
    }
    return smallest;
}

int qx_MPTeamManager::GetTeamSize(int number) {
    int size = 0;
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (player && player->TeamNumber == number) ++size;
    }
    return size;
}

}  // namespace qv
