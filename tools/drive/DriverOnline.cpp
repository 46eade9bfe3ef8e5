#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_MPConnection.h"
#include "tools/drive/Driver.h"

namespace qv {

/// What the online lobby does: it lays the hangar over the menu, and once the service's lobby is joined it starts a
/// match with the player's choices. Until then the answer's "started" is false, and the command may be sent again.
Driver::Json Driver::online(const Json& command) {
    MPMatchGameView* starter = MPMatchGameView::getInstance();
    if (!starter) {
        if (!Scenes::exists("MP_Hangar_Menu")) throw Error("no hangar scene");
        Scenes::loadAdditive("MP_Hangar_Menu");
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
