#include "game/player/qx_ItemPickup.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_MPPickupManager.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_FPController.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/movement/FirstPersonController.h"

namespace qv {

QV_COMPONENT(qx_ItemPickup, ItemPickup) {}

namespace {

/// How near the player must come, and how long a pick-up must have lain, before it is offered.
constexpr float kReach = 2.5f;
constexpr float kSettleSeconds = 1.5f;
/// A weapon that has been picked up is taken in hand this much later.
constexpr float kWieldDelay = 0.35f;

bool promptShows(const qx_ItemPickup& pickup) {
    return WeaponPickupView::instance && WeaponPickupView::instance->isOpen() &&
           WeaponPickupView::instance->itemPickup.get() == &pickup;
}

}  // namespace

void qx_ItemPickup::onEnable() {
    ItemPickup::onEnable();
    activeTime = Time::now();
}

void qx_ItemPickup::onDisable() {
    if (SceneController::instance) closePrompt();
}

void qx_ItemPickup::closePrompt() const {
    if (promptShows(*this)) WeaponPickupView::instance->Close();
}

/// Ammunition is taken by walking over it; a weapon is offered, unless it is the one already in hand.
void qx_ItemPickup::onUpdate() {
    ItemPickup::onUpdate();
    const SceneController* battle = SceneController::instance.get();
    if (!battle || !battle->hero || depleted() || !Type) return;
    qx_FPController& hero = *battle->hero;
    const bool near = glm::distance(hero.object().position(), object().position()) < kReach;
    if (hero.Player().Dead.active() || !near) {
        closePrompt();
        return;
    }
    if (Time::now() - activeTime < kSettleSeconds || Type == battle->currPrimaryWeapon) return;
    Collider* collider = hero.triggerCollider();
    if (!collider) return;
    if (Type->isUnit()) {
        if (!hero.Player().Reload.active()) TryGiveTo(*collider);
        return;
    }
    // A scope fills the screen; the offer waits until the player looks up from it.
    if (WeaponZoom::IsZoom) {
        closePrompt();
        return;
    }
    WeaponPickupView& prompt = WeaponPickupView::getInstance();
    prompt.Open();
    prompt.showWeaponInfo(this, collider);
}

void qx_ItemPickup::tryWeaponPickup() {
    qx_MPPickupManager* pickups = qx_MPPickupManager::Instance();
    const SceneController* battle = SceneController::instance.get();
    if (!pickups || !battle) return;
    pickups->TransmitWeaponPickup(*this, battle->currPrimaryWeapon, SceneController::heroObject());
}

void qx_ItemPickup::onTaken(SceneObject& recipient) {
    if (recipient.layer() != qx_Layer::LocalPlayer || !Type) return;
    if (Type->isUnit()) {
        MessagerMgr::getInstance().sendMessage(
            this, MsgType::REF_CHAT_MESSAGES, std::string(),
            fmt::format("{} + {}", LocalizationText::GetText(Type->DisplayName), Amount));
        return;
    }
    SceneController* battle = SceneController::instance.get();
    if (!battle) return;
    battle->currPrimaryWeapon = Type;
    after(kWieldDelay, battle, [] {
        const SceneController* current = SceneController::instance.get();
        if (!current || !current->hero) return;
        const WeaponPo* record = WeaponMgr::getInstance().getWeaponByItemType(current->currPrimaryWeapon);
        if (record) current->hero->Player().SetWeapon.TryStart(record->id);
    });
}

}  // namespace qv
