#include "game/player/qx_ItemPickup.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/physics/Collider.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/WeaponPickupView.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/ItemType.h"

namespace qv {

QV_COMPONENT(qx_ItemPickup, ItemPickup) {}

namespace {

/// Closer than this, ammunition is taken and a weapon offered.
constexpr float kReach = 2.5f;
/// A pick-up that has just appeared, or come back, waits this long.
constexpr double kSettleSeconds = 1.5;
constexpr float kTakeUpDelay = 0.35f;

Collider* playerCollider() {
    SceneObject* hero = SceneController::heroObject();
    return hero ? hero->getInChildren<Collider>(Inactive::Skip) : nullptr;
}

}  // namespace

void qx_ItemPickup::onEnable() {
    ItemPickup::onEnable();
    activeTime = Time::now();
}

void qx_ItemPickup::onUpdate() {
    ItemPickup::onUpdate();
    SceneController* controller = SceneController::instance.get();
    const auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
    if (!controller || !player || depleted() || !Type) return;
    const SceneObject& hero = *SceneController::heroObject();
    if (player->Dead.active() || glm::distance(hero.position(), object().position()) >= kReach) {
        closePrompt();
        return;
    }
    if (Time::now() - activeTime < kSettleSeconds || Type == controller->currPrimaryWeapon) return;
    Collider* collider = playerCollider();
    if (!collider) return;
    if (Type->isUnit()) {
        if (!player->Reload.active()) TryGiveTo(*collider);
        return;
    }
    WeaponPickupView& prompt = WeaponPickupView::getInstance();
    prompt.Open();
    prompt.showWeaponInfo(this, collider);
}

void qx_ItemPickup::onDisable() {
    if (SceneController::instance) closePrompt();
}

void qx_ItemPickup::closePrompt() const {
    WeaponPickupView* prompt = WeaponPickupView::instance.get();
    if (prompt && prompt->isShow && prompt->itemPickup.get() == this) prompt->Close();
}

void qx_ItemPickup::onTaken(SceneObject& recipient) {
    if (recipient.layer() != qx_Layer::LocalPlayer || !Type) return;
    if (Type->isUnit()) {
        const std::string notice = LocalizationText::GetText(Type->DisplayName) + " + " + std::to_string(Amount);
        MessagerMgr::getInstance().sendMessage(this, MsgType::REF_CHAT_MESSAGES, std::string(), notice);
        return;
    }
    SceneController* controller = SceneController::instance.get();
    if (!controller) return;
    controller->currPrimaryWeapon = Type;
    // The scene controller outlives the pick-up, which is gone by the time the weapon is taken up.
    after(kTakeUpDelay, controller, [controller] {
        const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponByItemType(controller->currPrimaryWeapon);
        auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
        if (weapon && player) player->SetWeapon.TryStart(weapon->id);
    });
}

}  // namespace qv
