#include "game/player/qx_FPController.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/player/qx_FPInput.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/qx_ItemIdentifier.h"

namespace qv {

QV_COMPONENT(qx_FPController, FirstPersonController) {}

namespace {

/// The battle sets the player up this long after the controller starts; until then nobody steers it.
constexpr float kEnterBattleDelay = 0.5f;

}  // namespace

void qx_FPController::onStart() {
    FirstPersonController::onStart();
    std::vector<Handle<qx_ItemIdentifier>>& weapons = BattleMgr::getInstance().playerWeaponItems;
    weapons.clear();
    for (qx_ItemIdentifier* item : object().getAllInChildren<qx_ItemIdentifier>(Inactive::Include))
        weapons.emplace_back(item);
    if (auto* input = object().get<qx_FPInput>()) input->setEnabled(false);
    after(kEnterBattleDelay, this, [this] { enterBattle(); });
}

void qx_FPController::enterBattle() {
    // Under a box that covers the battle they wait for it to go.
    SceneController::setInputEnabled(&object(), true);
    SceneController* battle = SceneController::instance.get();
    if (!battle) return;
    battle->initMainPlayer(this);
    battle->setPlayerWeapon();
}

void qx_FPController::OnStart_Jump() {
    FirstPersonController::OnStart_Jump();
    if (MotorFreeFly && !Player().Grounded.get()) return;
    BattleMgr::getInstance().jumpTime = static_cast<float>(Time::now());
}

void qx_FPController::onNewGround() {
    if (object().layer() == qx_Layer::LocalPlayer) BattleMgr::getInstance().checkJumpFallTime();
}

}  // namespace qv
