#include <set>

#include "engine/assets/Texture.h"
#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BattleMgr.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_DMMaster.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPConnection.h"
#include "game/match/qx_MPDemoChat.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerStats.h"
#include "kit/weapons/qx_Weapon.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

Driver::Json valueToJson(const net::Value& value) {
    return std::visit(
        [](const auto& held) -> Driver::Json {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<Held, bool> || std::is_same_v<Held, std::int32_t> ||
                                 std::is_same_v<Held, float> || std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, glm::vec2>) {
                return {held.x, held.y};
            } else if constexpr (std::is_same_v<Held, glm::vec3>) {
                return {held.x, held.y, held.z};
            } else if constexpr (std::is_same_v<Held, glm::quat>) {
                return {held.x, held.y, held.z, held.w};
            } else if constexpr (std::is_same_v<Held, net::MemberRef>) {
                return held.id;
            } else {
                Driver::Json table = Driver::Json::object();
                for (const net::Table::Entry& entry : held) {
                    const std::string key = std::holds_alternative<std::string>(entry.key)
                                                ? std::get<std::string>(entry.key)
                                                : std::to_string(std::get<std::int32_t>(entry.key));
                    table[key] = valueToJson(entry.value);
                }
                return table;
            }
        },
        value.storage());
}

/// What each weapon of a rig wears as others see it, in hand or not: the names of its model's textures. A weapon
/// whose model has not been made is left out; describing makes none.
Driver::Json describeSkins(SceneObject& rig) {
    Driver::Json skins = Driver::Json::object();
    for (qx_Weapon* weapon : rig.getAllInChildren<qx_Weapon>(Inactive::Include)) {
        SceneObject* model = weapon->madeThirdPersonModel();
        if (!model) continue;
        std::set<std::string> textures;
        for (MeshRenderer* mesh : model->getAllInChildren<MeshRenderer>(Inactive::Include)) {
            if (const TexturePtr& texture = mesh->material().values.mainTexture)
                textures.insert(texture->file().stem());
        }
        skins[weapon->object().name()] = textures;
    }
    return skins;
}

}  // namespace

/// Every player of the match as this client has it: its member id, whether it is this client's, where it is and its
/// replicated stats.
Driver::Json Driver::describePlayers() {
    Json players = Json::array();
    for (const qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        Json& found = players.emplace_back(Json{
            {"id", player->ID()}, {"local", player->isLocal()}, {"position", toJson(player->object().position())}});
        if (const auto* stats = player->object().get<qx_MPPlayerStats>()) found["stats"] = valueToJson(stats->All());
        found["skins"] = describeSkins(player->object());
    }
    return players;
}

/// What the online lobby does: it lays the hangar over the menu, and once the service's lobby is joined it starts a
/// match with the player's choices. Until then the answer's "started" is false, and the command may be sent again.
Driver::Json Driver::online(const Json& command) {
    static std::shared_ptr<SceneLoad> hangar;
    MPMatchGameView* starter = MPMatchGameView::getInstance();
    // A match that was left takes its connection with it, and may leave the starter behind: as the online lobby does,
    // a fresh hangar replaces what is left.
    if (starter && !qx_MPConnection::Instance && (!hangar || hangar->done)) {
        Scenes::unload("MP_Hangar_Menu");
        starter = nullptr;
    }
    if (!starter) {
        if (!Scenes::exists("MP_Hangar_Menu")) throw Error("no hangar scene");
        if (!hangar || hangar->done) hangar = Scenes::loadAdditiveInBackground("MP_Hangar_Menu");
        return {{"started", false}};
    }
    if (!qx_MPConnection::JoinedLobbySuccess) return {{"started", false}};

    BattleMgr& battle = BattleMgr::getInstance();
    battle.createMatchVo = {};
    battle.selectGameMode = static_cast<GameModeType>(command.value("mode", 1));
    battle.selectJoinGameType = static_cast<JoinGameType>(command.value("join", 0));
    battle.isBotRoom = false;
    battle.selectMatchName = command.value("room", "");
    battle.createMatchVo.roomName = command.value("room", "New Room1");
    battle.createMatchVo.passward = command.value("password", "");
    battle.createMatchVo.selectMap = command.value("map", 0);
    battle.createMatchVo.gameMode = battle.selectGameMode;
    battle.createMatchVo.maxPlayers = command.value("maxPlayers", 10);
    starter->startJoinMatch();
    return {{"started", true}};
}

}  // namespace qv

namespace qv {

Driver::Json Driver::describeChat() {
    Json lines = Json::array();
    if (const qx_MPDemoChat* chat = qx_MPDemoChat::Chat()) {
        for (const std::string& line : chat->messages()) lines.push_back(line);
    }
    return lines;
}

Driver::Json Driver::describeClock() {
    if (qx_MPClock::Duration() == 0) return nullptr;
    return qx_MPClock::TimeLeft();
}

}  // namespace qv
