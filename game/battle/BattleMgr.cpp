/*
 * Keeps the battle's counters and scores, and supplies the texts for modes and teams. Plain team
 * scores live in teamSocre, while those of a team match live in the room's properties, where the
 * clients share them. Either way a message tells listeners to read the score again; it carries no
 * number itself.
 */
#include "game/battle/BattleMgr.h"

#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "game/battle/SceneController.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/player/qx_NameTag.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"

namespace qv {
namespace {

void publishTeamMatchScore(int teamNumber, bool isReset) {
    net::Client& client = net::client();
    if (isReset) {
        client.setRoomProperties({{BattleMgr::TEAM_1_SCORE, 0}, {BattleMgr::TEAM_2_SCORE, 0}});
    } else if (teamNumber == 1 || teamNumber == 2) {
        const char* key = teamNumber == 1 ? BattleMgr::TEAM_1_SCORE : BattleMgr::TEAM_2_SCORE;
        // The caller has made sure that there is a room.
        const std::optional<int> score = client.room()->properties.get<int>(key);
        // A missing score counts as 0, so the first point writes 1 and the next 2. At INT_MAX one
        // more would overflow, so the count begins again at 1.
        client.setRoomProperties({{key, score && *score < INT_MAX ? *score + 1 : 1}});
    }
    client.flush();
}

}  // namespace

BattleMgr& BattleMgr::getInstance() {
    static BattleMgr instance;
    return instance;
}

void BattleMgr::reset() {
    gameLength = isZombieMode() ? 1 : kMatchSeconds;
    teamSocre = {};
    // Zero stands for no jump, so one still under way is forgotten.
    jumpTime = 0;
    kills = deaths = killInARow = currKillInARow = explosiveKill = headShots = 0;
    shots = hits = pickupMoney = reloadCount = throwerCount = 0;
    revengeDic.clear();
}

void BattleMgr::resetBotData() {
    selectBotNum = 0;
    // The chosen number is cleared in any case, the rows only in a bot room with a battle present.
    // The rows themselves stay in the list.
    if (!isBotRoom || !SceneController::instance) return;
    for (auto& [name, row] : SceneController::instance->botDataList) row.int2 = row.int3 = row.int4 = 0;
}

void BattleMgr::addTeamScore(int teamIndex, int score) {
    if (teamIndex != 0 && teamIndex != 1) return;
    teamSocre[teamIndex] += score;
    MessagerMgr::getInstance().sendMessage(this, MsgType::REF_TEAM_SCORE);
}

void BattleMgr::addTeamMatchScore(int teamNumber, bool isReset) {
    if (!isMode(GameModeType::TeamMatch)) return;
    // Only the master writes, or each client would add the same point. The message below goes out
    // on the others as well.
    if (net::client().room() && net::client().isMaster()) publishTeamMatchScore(teamNumber, isReset);
    MessagerMgr::getInstance().sendMessage(this, MsgType::REF_TEAM_SCORE);
}

std::string BattleMgr::getGameModeStr(GameModeType gameModeType) {
    // The order must follow GameModeType from value 1 on: value 3 gives index 2, "ArmsRace". Value
    // 0 and values above 6 give an empty text.
    constexpr const char* kKeys[] = {"TeamDeathMatch", "FreeForAll", "ArmsRace", "PistolMatch", "Knives", "TeamMatch"};
    const int index = static_cast<int>(gameModeType) - 1;
    return index >= 0 && index < std::ssize(kKeys) ? LocalizationText::GetText(kKeys[index]) : "";
}

std::string BattleMgr::getTeamNameTitle(const std::string& teamName) const {
    const ScenePo* scene = SceneController::currScenePo;
    if (!scene || !qx_Gameplay::IsMultiplayer) return "";
    // The first name belongs to Red and the second to Blue: "Terrorists|Swat" gives Blue the key
    // "Swat". A text without a bar has one part and yields no title.
    const std::vector<std::string> skins =
        split(isMode(GameModeType::PistolMatch) ? DEFAULT_MP_TEMPLATE : scene->playerPrefab, '|');
    if (skins.size() < 2 || (teamName != "Red" && teamName != "Blue")) return "";
    return LocalizationText::GetText(teamName == "Red" ? skins[0] : skins[1]);
}

void BattleMgr::setNameTagsEnabled(bool bol) {
    for (qx_NameTag* tag : World::findComponents<qx_NameTag>()) tag->setEnabled(bol);
}

SceneObject* BattleMgr::lookPad() {
    // Searches the world only while the handle is empty, so a pad that was not there yet is found
    // by a later call.
    if (!lookPad_) lookPad_ = World::find("LookPad");
    return lookPad_.get();
}

void BattleMgr::Disconnect() {
    // The client is told to disconnect before the event goes out, and the two objects are
    // destroyed after it.
    net::client().disconnect();
    GlobalEvents::Disconnected.emit();
    for (const char* name : {"DemoGUI", "GameModes"}) {
        if (SceneObject* object = World::find(name)) object->destroy();
    }
}

}  // namespace qv
