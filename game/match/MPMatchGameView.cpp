/*
 * Takes the mode, the map and the way of joining from BattleMgr, switches on the matching child of
 * "GameModes" and passes the choices to the master and connection found in it. onStart does this
 * once without asking for a room; startJoinMatch does it again and then sets the flag that asks
 * for one. The two sides share static flags of qx_MPConnection, so the order in which they are
 * written matters.
 */
#include "game/match/MPMatchGameView.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/config/ScenePo.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/match/qx_DMMaster.h"
#include "game/match/qx_MPConnection.h"
#include "game/match/qx_MPDemoChat.h"
#include "kit/events/KitEvents.h"

namespace qv {

QV_COMPONENT(MPMatchGameView, Component) {
    fields.add("PersistAcrossScenes", &MPMatchGameView::PersistAcrossScenes);
}

namespace {

// StartMatch compares these names with those of the children, so they must match exactly. Both
// team modes share one object, and a mode without an object gives null.
const char* objectOfMode(GameModeType mode) {
    switch (mode) {
        case GameModeType::TeamDeathMatch:
        case GameModeType::TeamMatch: return "TeamDeathmatch";
        case GameModeType::FreeForAll: return "DeathMatch";
        case GameModeType::ArmsRace: return "ArmsRaceMatch";
        case GameModeType::PistolMatch: return "PistolMatch";
        case GameModeType::Knives: return "KnivesMatch";
        default: return nullptr;
    }
}

void enableChat(bool enabled) {
    if (qx_MPDemoChat* chat = World::findComponent<qx_MPDemoChat>(Inactive::Include)) chat->setEnabled(enabled);
}

}  // namespace

void MPMatchGameView::onWake() {
    instance = this;
}

void MPMatchGameView::onEnable() {
    GlobalEvents::DisableMultiplayerGUI.connect(this, [this] { object().setActive(false); });
    GlobalEvents::Disconnected.connect(this, &MPMatchGameView::Reset);
}

// Without this an inactive view would go on hearing both events.
void MPMatchGameView::onDisable() {
    GlobalEvents::DisableMultiplayerGUI.disconnect(this);
    GlobalEvents::Disconnected.disconnect(this);
}

void MPMatchGameView::onStart() {
    // The flags are static and outlive a scene, so values from an earlier visit are cleared before
    // StartMatch can activate a connection.
    qx_MPConnection::StayConnected = false;
    qx_MPConnection::JoinedLobbySuccess = false;
    enableChat(false);
    if (PersistAcrossScenes) object().root().keepAcrossScenes();
    gameModes_ = World::find("GameModes");
    // Cleared before StartMatch, so that the connection it activates does not enter a room before
    // the player asks.
    isStartMatch = false;
    StartMatch();
}

void MPMatchGameView::StartMatch() {
    const BattleMgr& battle = BattleMgr::getInstance();
    const char* wanted = objectOfMode(battle.selectGameMode);
    if (!wanted) {
        log::error("多人游戏异常，游戏模式不存在:{}", static_cast<int>(battle.selectGameMode));
        return;
    }
    SceneObject* selected = nullptr;
    if (gameModes_) {
        for (SceneObject* mode : gameModes_->children()) {
            if (mode->name() == wanted) {
                selected = mode;
            } else {
                // The other modes go off inside the loop and the chosen one goes on after it, so
                // that two are not switched on side by side. If no child has the name, all of them
                // end up off.
                mode->setActive(false);
            }
        }
    }
    if (!selected) return;
    if (!selected->active()) selected->setActive(true);
    currMPConnection = selected->getInChildren<qx_MPConnection>();
    if (qx_MPMaster* master = selected->getInChildren<qx_MPMaster>()) {
        const SceneMgr& scenes = SceneMgr::getInstance();
        const int map = battle.createMatchVo.selectMap;
        // A map of 0 picks a random scene, while 3 asks for the scene with id 3. When none is
        // found, the master keeps its level.
        const ScenePo* scene = map == 0 ? scenes.getRandomScene() : scenes.getSceneById(map);
        if (scene) master->CurrentLevel = scene->scene;
    }
    qx_MPConnection::joinGameType = battle.selectJoinGameType;
    // Staying connected and the chat come on a tenth of a second later, and only if a chat object
    // exists by then.
    switchOnTimer_.schedule(0.1f, this, [] {
        if (!World::findComponent<qx_MPDemoChat>(Inactive::Include)) return;
        qx_MPConnection::StayConnected = true;
        enableChat(true);
    });
}

void MPMatchGameView::startJoinMatch() {
    LoadingBox& busy = LoadingBox::getInstance();
    busy.Open();
    busy.setTxtTips(LocalizationText::GetText("Matching"), true, [] {
        if (qx_MPConnection::Instance) qx_MPConnection::Instance->Disconnect();
    });
    // Team match is played on the team deathmatch's object, whose connection is already in the lobby: waiting for the
    // next room list, as a newly active object does, could wait for ever.
    const char* wanted = objectOfMode(BattleMgr::getInstance().selectGameMode);
    // Comparing names instead of modes makes both team modes count. The null check has to come
    // first, as a string_view can't be built from null.
    const bool inTheLobby = wanted && std::string_view(wanted) == objectOfMode(GameModeType::TeamDeathMatch);
    if (!inTheLobby) Reset();
    StartMatch();
    isStartMatch = true;
    qx_MPConnection::JoinedLobbySuccess = false;
    // The team object's connection is told directly; for the other modes the flag set above does
    // the asking once their connection is in the lobby.
    if (inTheLobby && currMPConnection) currMPConnection->startJoinMatch();
}

// Also runs on each Disconnected event while the view is enabled; it leaves the mode objects and
// isStartMatch alone.
void MPMatchGameView::Reset() {
    qx_MPConnection::StayConnected = false;
    Input::setCursorCaptured(false);
}

}  // namespace qv
