/*
 * Turns the stick's deflection into the hero's Run activity. Each move is tested against the
 * forward edge; there Run is started and Crouch ended, while a move off the edge only clears the
 * shared isJoystickRun flag. Lifting the finger clears the flag and also tries to stop Run.
 */
#include "game/player/qx_UITouchController.h"

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_WeaponHandler.h"

namespace qv {

QV_COMPONENT(qx_UITouchController, TouchStick) {}

namespace {

/// The share of the reach ahead that counts as the forward edge.
constexpr float kForwardEdge = 0.99f;
constexpr float kLeastSideways = 1.5f;

qx_PlayerEventHandler* hero() {
    const SceneController* battle = SceneController::instance.get();
    return battle && battle->hero ? &battle->hero->Player() : nullptr;
}

}  // namespace

bool qx_UITouchController::runsAt(Vec2 deflection) {
    // With y at 0.995 and x at 0.2 this is true; with y at 0.98 it is false, however straight the
    // push.
    return deflection.y >= kForwardEdge && std::abs(deflection.x) < kLeastSideways;
}

void qx_UITouchController::moved(Vec2 deflection) {
    checkIsRun(deflection);
}

void qx_UITouchController::checkIsRun(Vec2 deflection) {
    if (!runsAt(deflection)) {
        isJoystickRun = false;
        return;
    }
    qx_PlayerEventHandler* player = hero();
    if (!BattleMgr::getInstance().isCrouchRun || !player || qx_WeaponHandler::wieldsMinigun(player->object())) return;
    isJoystickRun = true;
    if (!player->Run.active()) player->Run.TryStart();
    if (player->Crouch.active()) player->Crouch.TryStop();
}

void qx_UITouchController::lifted() {
    isJoystickRun = false;
    if (qx_PlayerEventHandler* player = hero()) player->Run.TryStop();
}

}  // namespace qv
