#include <numeric>

#include "engine/core/Timer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlight.h"
#include "engine/render/ScreenEffects.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/ShadowProjector.h"
#include "game/battle/TargetCamera.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/bots/HitBox.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/WeaponSelector.h"

namespace qv {
namespace {

constexpr float kAutoFireRange = 200;
constexpr float kCrouchingEyeHeight = 0.65f;
constexpr float kStandingEyeHeight = 1.7f;

constexpr float kAssistNearest = 2;
constexpr float kAssistFarthest = 30;
/// How far beside a bot the view may pass and still be drawn to it, and the share of the way that one call turns.
constexpr float kAssistReach = 1;
constexpr float kAssistPull = 0.1f;

constexpr float kKillerCameraDelay = 1;
constexpr float kKillerOutlineSeconds = 6;
constexpr std::size_t kAveragedJumps = 3;

bool isEnemy(const SceneObject& target, const SceneController& battle) {
    switch (target.layer()) {
        case qx_Layer::CPU: {
            const auto* hitBox = target.get<Vireon::HitBox>();
            const Vireon::Combatant* bot = hitBox ? hitBox->owner() : nullptr;
            return bot && battle.targetScript && bot->myTeamID != battle.targetScript->myTeamID;
        }
        case qx_Layer::RemotePlayer: {
            const auto* player = qx_Gameplay::IsMultiplayer ? target.getInParents<qx_MPNetworkPlayer>() : nullptr;
            return player && (player->TeamNumber == 0 || player->TeamNumber != battle.teamNumber);
        }
        default: return target.layer() == qx_Layer::Monster;
    }
}

/// Whom the killer camera may show: another player or a bot, never a monster. A bot's own object lies on a layer
/// that bullets pass (only its hit boxes are on the bots' layer), so a bot is known by its target record.
bool isFighter(const SceneObject& target) {
    const int layer = target.layer();
    if (layer == qx_Layer::RemotePlayer || layer == qx_Layer::CPU) return true;
    return layer != qx_Layer::LocalPlayer && target.get<Vireon::TargetScript>() != nullptr;
}

std::optional<Vec3> assistedAimPoint(const SceneObject& eye) {
    const SceneController* battle = SceneController::instance.get();
    if (qx_Gameplay::IsMultiplayer || !battle || !battle->agents || !battle->targetScript) return std::nullopt;

    std::optional<Vec3> nearest;
    float smallestMiss = kAssistReach;
    for (const SceneObject* agent : battle->agents->children()) {
        const auto* bot = agent->get<Vireon::TargetScript>();
        if (!bot || !bot->isEnemyOf(*battle->targetScript)) continue;
        const Vec3 point = agent->position() + kUp;
        const float distance = glm::distance(eye.position(), point);
        const float miss = glm::distance(eye.position() + eye.forward() * distance, point);
        if (distance <= kAssistNearest || distance >= kAssistFarthest || miss >= smallestMiss) continue;
        if (physics::castLine(eye.position(), point, LayerMask::of(qx_Layer::Ground, qx_Layer::Building))) continue;
        nearest = point;
        smallestMiss = miss;
    }
    return nearest;
}

/// A throwable of the bag, in bag order, and whether the hero can throw one now.
struct BagThrowable {
    int id = 0;
    bool usable = false;
};

std::vector<BagThrowable> bagThrowables(const qx_PlayerInventory& inventory, const qx_MPItemList& items) {
    std::vector<BagThrowable> found;
    for (const auto& [slot, ids] : PlayerDataMgr::getInstance().getCurbagWeaponList()) {
        for (const int id : ids) {
            const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(id);
            if (!weapon || weapon->type != WeaponEquipType::Throwable) continue;
            const ItemType* type = items.getItemTypeByItemId(weapon->itemId);
            found.push_back({id, type && inventory.GetAmmoInWeapon(inventory.weaponOf(*type)) > 0});
        }
    }
    return found;
}

void outline(SceneObject& killer) {
    Highlight& highlight = killer.getOrAdd<Highlight>();
    after(kKillerOutlineSeconds, highlight, [&highlight] { highlight.destroy(); });
}

void switchKillerCamera(bool isLock, SceneObject* target) {
    SceneObject* hero = SceneController::heroObject();
    TargetCamera* camera = hero ? SceneController::instance->object().get<TargetCamera>("../TargetCamera") : nullptr;
    if (!camera) return;

    camera->setTarget(target);
    camera->object().setActive(isLock);
    for (Camera* own : hero->getAllInChildren<Camera>(Inactive::Include)) own->setEnabled(!isLock);
    if (auto* crosshair = hero->get<qx_SimpleCrosshair>()) crosshair->showUnlessSniper(!isLock);
    if (target) outline(*target);
    if (const auto& projector = SceneController::instance->shadowProjector)
        projector->setTarget(target ? target : hero);

    auto* bloom = camera->object().get<ScreenEffects>();
    if (bloom && PlayerDataMgr::settings().graphicsQuality >= QualityLevel::Medium) bloom->setEnabled(true);
}

}  // namespace

void BattleMgr::tryAutoFire(qx_FPController& hero) {
    if (Main::isPC() || !isAutoFire || !Camera::main() || !SceneController::instance) return;
    qx_PlayerEventHandler& player = hero.Player();
    if (player.CurrentWeaponType.get() != WeaponType::Firearm) return;

    const float height = player.Crouch.active() ? kCrouchingEyeHeight : kStandingEyeHeight;
    const Ray sight{hero.object().position() + kUp * height, Camera::main()->object().forward()};
    const std::optional<RayHit> hit = physics::castRay(sight, kAutoFireRange, qx_Layer::BulletBlockers);
    if (!hit || !isEnemy(hit->object(), *SceneController::instance)) return;
    if (player.CurrentWeaponAmmoCount.get() >= 1 && !player.Reload.active()) player.Attack.TryStart();
}

void BattleMgr::aimAssist() {
    if (Main::isPC() || !Camera::main()) return;
    SceneObject& eye = Camera::main()->object();
    const std::optional<Vec3> point = assistedAimPoint(eye);
    startAimAssist = point.has_value();
    if (SceneObject* pad = lookPad()) pad->setActive(!startAimAssist);
    if (point) eye.setRotation(blend(eye.rotation(), lookRotation(*point - eye.position()), kAssistPull));
}

void BattleMgr::switchThrowable() {
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    if (!inventory) return;
    const qx_MPItemList* items = SceneController::instance->itemList();
    if (!items || !PlayerDataMgr::getInstance().playerDataVo) return;

    // The position counts through every throwable of the bag, used up or not, so that a kind running out does not
    // shift the ones after it and the next press still brings the next kind.
    const std::vector<BagThrowable> bag = bagThrowables(*inventory, *items);
    const auto count = std::ssize(bag);
    if (throwableIndex < 0 || throwableIndex >= count) throwableIndex = 0;
    int chosen = -1;
    for (int step = 0; step < count && chosen < 0; ++step) {
        const int at = static_cast<int>((throwableIndex + step) % count);
        if (bag[at].usable) chosen = at;
    }
    if (chosen < 0) return;
    throwableIndex = chosen + 1;
    notSwitchThrowable = false;
    inventory->Player().SetWeapon.TryStart(bag[chosen].id);
    // A refused switch must not leave the permission lying about for some later one.
    notSwitchThrowable = true;
}

void BattleMgr::setWeaponByType(int weaponType) {
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    const auto* handler = SceneController::heroComponent<WeaponSelector>();
    if (!inventory || !handler) return;
    // With the weapon put away (the clear-weapon key) there is no shot to wait for, and a slot key takes one up again;
    // otherwise the hand must hold a shooter that is ready, or one that is empty through and through.
    const bool emptyHanded = handler->CurrentWeapon() == nullptr;
    if (!emptyHanded && !handler->CurrentShooter()) return;

    qx_PlayerEventHandler& player = inventory->Player();
    const bool isEmpty = player.CurrentWeaponAmmoCount.get() == 0 && player.CurrentWeaponClipCount.get() == 0;
    if (!emptyHanded && !handler->CurrentShooter()->CanFire() && !isEmpty) return;

    if (weaponType == kPreviousWeapon) {
        player.SetPrevWeapon.attempt();
        return;
    }
    for (const ItemStack& item : std::vector(inventory->items())) {
        const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponByItemType(item.Type);
        if (weapon && weapon->type == weaponType) player.SetWeapon.TryStart(weapon->id);
    }
}

void BattleMgr::ShowTipInfo() {
    PopupMsgBox::Show("", "  ", {}, MessageBoxStyleType::NOT_CLOSE);
}

void BattleMgr::lockKillerTarget(bool isLock, SceneObject* target) {
    if (isLock && !(target && isFighter(*target))) return;

    // A lock that is still to come would otherwise take the view from a player who has already respawned.
    static Timer pending;
    pending.cancel();
    pending = after(isLock ? kKillerCameraDelay : 0, Owner::scene(), [isLock, target = Handle<SceneObject>(target)] {
        switchKillerCamera(isLock && target, target.get());
    });
}

void BattleMgr::checkJumpFallTime() {
    if (jumpTime > 0) jumpTimeList.push_back(static_cast<float>(Time::now()) - jumpTime);
    jumpTime = 0;
    if (jumpTimeList.size() <= kAveragedJumps) return;
    jumpTimeList.erase(jumpTimeList.begin());
    averageJumpTime = std::accumulate(jumpTimeList.begin(), jumpTimeList.end(), 0.f) / jumpTimeList.size();
}

}  // namespace qv
