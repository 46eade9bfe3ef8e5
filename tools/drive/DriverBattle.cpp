#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/match/qx_MPMaster.h"
#include "kit/bots/GunScript.h"
#include "tools/drive/Driver.h"

namespace qv {

/// What a lobby does before the loading screen takes over: the mode, the counts and the map's record.
Driver::Json Driver::battle(const Json& command) {
    SceneMgr& scenes = SceneMgr::getInstance();
    if (scenes.getSceneNum() == 0) scenes.loadScenesData();
    const Json& which = command.at("scene");
    const ScenePo* record =
        which.is_number() ? scenes.getSceneById(which.get<int>()) : scenes.getScenePoByScene(which.get<std::string>());
    if (!record) throw Error("no scene record {}", which.dump());

    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = static_cast<GameModeType>(command.value("mode", 1));
    battle.selectBotNum = command.value("bots", 0);
    battle.selectEnemyNum = command.value("enemies", 0);
    if (command.contains("difficulty")) {
        PlayerDataMgr::settings().difficulty = static_cast<DifficultyLevel>(command["difficulty"].get<int>());
    }
    SceneController::currScenePo = record;
    Scenes::load(record->scene);
    return {{"scene", record->scene}};
}

Driver::Json Driver::describeBattle() {
    const BattleMgr& battle = BattleMgr::getInstance();
    return {{"mode", static_cast<int>(battle.selectGameMode)},
            {"gameLength", battle.gameLength},
            {"teamSocre", battle.teamSocre},
            {"kills", battle.kills},
            {"deaths", battle.deaths},
            {"killInARow", battle.killInARow},
            {"headShots", battle.headShots},
            {"shots", battle.shots},
            {"hits", battle.hits},
            {"pickupMoney", battle.pickupMoney},
            {"isBotRoom", battle.isBotRoom}};
}

int Driver::phase() {
    return static_cast<int>(qx_MPMaster::Phase);
}

/// A bot's gun tells how often it has fired.
void Driver::describeShots(const SceneObject& object, Json& found) {
    if (const auto* gun = object.get<Vireon::GunScript>()) found["shots"] = gun->shotsFired();
}

}  // namespace qv
