/*
 * Prepares single-player respawning and decides at each reset whether the player comes back.
 * Outside multiplayer, waking replaces the configured spawn mode and tag. A reset runs the base's
 * part first, then the damage handler's, and last has the scene controller set the local player's
 * weapon.
 */
#include "game/player/qx_PlayerRespawner.h"

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_DamageHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(qx_PlayerRespawner, Respawner) {}

namespace {

/// The single player's side.
constexpr const char* kPlayerSpawnTag = "Blue";

bool isSinglePlayer() {
    return !qx_Gameplay::IsMultiplayer;
}

}  // namespace

void qx_PlayerRespawner::onWake() {
    Respawner::onWake();
    if (!isSinglePlayer()) return;
    spawnMode = SpawnMode::SpawnPoint;
    spawnPointTag = kPlayerSpawnTag;
}

/// After the end of a single-player match the player stays down, and the game stands still.
void qx_PlayerRespawner::Reset(const Placement& placement) {
    // NotStarted is the phase that counts as ended here; zombie mode is exempt and goes on
    // respawning. Returning before the base's reset leaves position and health untouched.
    if (isSinglePlayer() && !BattleMgr::getInstance().isZombieMode() &&
        qx_MPMaster::Phase == qx_MPMaster::GamePhase::NotStarted) {
        Time::setScale(0);
        return;
    }
    if (!object().get<qx_PlayerEventHandler>()) return;
    Respawner::Reset(placement);
    if (auto* health = object().get<qx_DamageHandler>()) health->Reset();
    if (isSinglePlayer() && object().layer() == qx_Layer::LocalPlayer && SceneController::instance)
        SceneController::instance->setPlayerWeapon();
}

}  // namespace qv
