/*
 * Vets a weapon switch, hides a mounted sight while the switch runs, and fits out the local
 * player's new weapon. SetWeapon announces the index, renews currWeaponPo and then starts the
 * crosshair and the dressing, which both rely on that record being set. Camouflage, effect, barrel
 * and sight are looked up at once but applied by timed steps, and switchCount_ makes a step lapse
 * when another switch has come first. Flags on the weapon itself keep its barrel and sight from
 * being mounted twice.
 */
#include "game/player/qx_WeaponHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_FPWeapon.h"
#include "game/player/qx_FPWeaponReloader.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/weapons/Shooter.h"

namespace qv {
namespace {

constexpr float kDressDelay = 0.1f;
constexpr float kEffectDelay = 0.3f;
constexpr float kSwitchMargin = 0.1f;
/// A scope with a wider field of view than this has no picture of its own.
constexpr int kWidestPicturedScope = 29;
/// A sniper rifle's kick through an optical sight, which must not leave the eye.
constexpr Vec3 kOpticalRotationRecoil{-0.5f, 0, 0.5f};

/// From "x|y|z"; zero for anything shorter or malformed.
Vec3 parseOffset(std::string_view text) {
    const std::vector<std::string> parts = split(text, '|');
    Vec3 offset = kZero;
    // Only the first three parts are read, so "1|2|3|4" gives (1, 2, 3), while "1|2" gives zero
    // and not (1, 2, 0).
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<float> value = axis < std::ssize(parts) ? parseNumber<float>(parts[axis]) : std::nullopt;
        if (!value) return kZero;
        offset[axis] = *value;
    }
    return offset;
}

// Adds the sight's own offset to the one the weapon lists for that kind of sight. With typeIndex 1
// and a sightOffset of "0|0|0,0|0.1|0", the weapon's share is (0, 0.1, 0); an index outside the
// list adds nothing.
Vec3 aimingOffset(const WeaponPo& weapon, const CustomizePo& sight) {
    const std::vector<std::string> bySight = split(weapon.sightOffset, ',');
    const bool listed = sight.typeIndex >= 0 && sight.typeIndex < std::ssize(bySight);
    return parseOffset(sight.offset) + (listed ? parseOffset(bySight[sight.typeIndex]) : kZero);
}

/// A weapon that was picked up has none of the loadout's customizations.
const CustomizePo* chosenFor(const WeaponPo& weapon, CustomizeType type) {
    int id = WeaponMgr::isEquipped(weapon)
                 ? WeaponMgr::customizeOf(type, weapon.type, PlayerDataMgr::getInstance().curBagId)
                 : 0;
    // Only a sight has a fallback, and it serves both a picked-up weapon and a loadout weapon with
    // no sight chosen.
    if (id == 0 && type == CustomizeType::Sight) id = weapon.defaultSight;
    return id == 0 ? nullptr : CustomizeMgr::getInstance().getCustomizeById(id, type);
}

}  // namespace

QV_COMPONENT(qx_WeaponHandler, WeaponSelector) {}

qx_FPWeapon* qx_WeaponHandler::currentFPWeapon() const {
    return dynamic_cast<qx_FPWeapon*>(CurrentWeapon());
}

bool qx_WeaponHandler::CanStart_SetWeapon() {
    // The base class is asked first, so a switch it refuses neither uses up the throwable
    // permission nor cancels a reload.
    if (!WeaponSelector::CanStart_SetWeapon()) return false;
    if (!Player().IsLocal()) return true;

    const WeaponPo* wanted = WeaponMgr::getInstance().getWeaponById(Player().SetWeapon.argument());
    // The permission to take up a throwable lasts for one attempt: a cleared notSwitchThrowable is
    // read here and set again at once, even if the weapon wanted is not a throwable.
    const bool guarded = std::exchange(BattleMgr::getInstance().notSwitchThrowable, true);
    if (guarded && wanted && wanted->type == WeaponEquipType::Throwable) return false;

    auto* reloader = CurrentWeapon() ? CurrentWeapon()->object().get<qx_FPWeaponReloader>() : nullptr;
    // The reload is cancelled only after the last refusal, so a rejected switch leaves it running.
    if (reloader && Player().Reload.active()) reloader->cancelReload();
    return true;
}

void qx_WeaponHandler::OnStart_SetWeapon() {
    showMountedSight(false);
    WeaponSelector::OnStart_SetWeapon();
}

void qx_WeaponHandler::OnStop_SetWeapon() {
    WeaponSelector::OnStop_SetWeapon();
    // Shown after the base call, so it acts on the weapon that is current once the switch has
    // stopped.
    showMountedSight(true);
}

// Does nothing unless the weapon has its sight mounted and a SightRoot node with a child; the
// first child is taken as the sight.
void qx_WeaponHandler::showMountedSight(bool show) const {
    qx_FPWeapon* weapon = currentFPWeapon();
    const SceneObject* mount = weapon && weapon->EquipedSight ? weapon->node("SightRoot") : nullptr;
    if (SceneObject* sight = mount ? mount->childAt(0) : nullptr) sight->setActive(show);
}

// currWeaponPo is filled by SetWeapon for the local player only, so for another player's rig it
// stays null and the answer is false.
bool qx_WeaponHandler::wieldsMinigun(const SceneObject& player) {
    const auto* weapons = player.get<qx_WeaponHandler>();
    return weapons && weapons->currWeaponPo && weapons->currWeaponPo->subType == WeaponSubType::Minigun;
}

bool qx_WeaponHandler::checkIsMaySwichWeapon() const {
    const Shooter* shooter = CurrentShooter();
    if (!shooter) return true;
    // With the next shot allowed at 10.0 and a firing rate of 0.2, switching is possible from 10.3
    // on. Without a shooter there is no delay to wait for.
    if (Time::now() >= Player().Attack.nextAllowedStartTime + shooter->ProjectileFiringRate + kSwitchMargin)
        return true;
    DebugUtil::log("开火中，无法切换武器");
    return false;
}

void qx_WeaponHandler::SetWeapon(int index) {
    WeaponSelector::SetWeapon(index);
    // The base class may end up on another index than the one asked for; nothing below may run
    // then, since it would describe a weapon that is not in hand.
    if (!Player().IsLocal() || CurrentWeaponIndex() != index) return;

    // Must come before dress, whose steps remember this number; steps left over from the previous
    // weapon no longer match it.
    ++switchCount_;
    // Sent before currWeaponPo is renewed, so a receiver should go by the index it is given.
    MessagerMgr::getInstance().sendMessage(this, MsgType::REF_WEAPON_VIEW, index);
    currWeaponPo = WeaponMgr::getInstance().getWeaponById(index);
    if (!currWeaponPo || currWeaponPo->type == WeaponEquipType::Throwable || !SceneController::heroObject()) return;
    fitCrosshair();
    dress();
}

void qx_WeaponHandler::fitCrosshair() const {
    auto* crosshair = object().get<qx_SimpleCrosshair>();
    if (!crosshair) return;
    const WeaponSubType kind = currWeaponPo->subType;
    const bool scatters = kind == WeaponSubType::Shotgun || kind == WeaponSubType::Flames;
    crosshair->setCrosshairType(scatters ? CrosshairType::Circle : CrosshairType::Cross);
    crosshair->setShowHitTex(kind != WeaponSubType::SniperRifle);
}

void qx_WeaponHandler::dress() {
    CustomizeMgr& customizer = CustomizeMgr::getInstance();
    if (Main::isMobile() && PlayerDataMgr::settings().graphicsQuality <= QualityLevel::Low) {
        dressLater(kDressDelay,
                   [](qx_FPWeapon& weapon) { CustomizeMgr::setWeaponLowShader(weapon.model(), "Mobile/Diffuse"); });
    }
    if (const CustomizePo* camouflage = chosenFor(*currWeaponPo, CustomizeType::Camo)) {
        dressLater(kDressDelay, [&customizer, camouflage](qx_FPWeapon& weapon) {
            customizer.setWeaponCamouflage(weapon.model(), camouflage->id);
        });
    }
    // The list is cleared at once, ahead of the new effect 0.3 seconds later; a picked-up weapon
    // leaves it alone.
    if (WeaponMgr::isEquipped(*currWeaponPo)) customizer.clearCurrEffectList();
    if (const CustomizePo* effect = chosenFor(*currWeaponPo, CustomizeType::Effect)) {
        dressLater(kEffectDelay, [&customizer, effect](qx_FPWeapon& weapon) {
            customizer.setWeaponEffect(weapon.model(), effect->id, qx_Layer::Weapon, CustomizeMgr::kLocalPlayer);
        });
    }
    if (const CustomizePo* barrel = chosenFor(*currWeaponPo, CustomizeType::Barrel)) {
        dressLater(kDressDelay, [&customizer, barrel](qx_FPWeapon& weapon) {
            // The flag stays with the weapon, so taking the same one up again does not fit a
            // second barrel.
            if (std::exchange(weapon.EquipedBarrel, true)) return;
            customizer.setWeaponBarrel(weapon.model(), barrel->id, qx_Layer::Weapon);
        });
    }
    if (const CustomizePo* sight = chosenFor(*currWeaponPo, CustomizeType::Sight)) {
        dressLater(kDressDelay, [this, sight](qx_FPWeapon& weapon) { mountSight(weapon, *sight); });
    }
}

void qx_WeaponHandler::dressLater(float seconds, std::function<void(qx_FPWeapon&)> step) {
    // A step scheduled at count 4 is dropped once a switch makes it 5. Going to another weapon and
    // quickly back also drops the first steps, and the second dressing schedules its own.
    after(seconds, this, [this, step = std::move(step), switchCount = switchCount_] {
        qx_FPWeapon* weapon = currentFPWeapon();
        if (weapon && switchCount == switchCount_) step(*weapon);
    });
}

void qx_WeaponHandler::mountSight(qx_FPWeapon& weapon, const CustomizePo& sight) const {
    // This guard also protects the offset below, which is added in place: a second pass would
    // shift the aim twice.
    if (std::exchange(weapon.EquipedSight, true)) return;
    CustomizeMgr::getInstance().setWeaponSight(weapon.model(), sight.id, qx_Layer::Weapon);

    Vec3* aimed = weapon.states.value<Vec3>("Zoom", "PositionOffset");
    if (aimed && !sight.offset.empty()) *aimed += aimingOffset(*currWeaponPo, sight);
    weapon.refreshStates();
    if (sight.scopeValue >= 1) mountScope(weapon, sight);
}

// scopeValue both sets the zoom threshold and decides on the picture: 29 still gets one, 30 does
// not. The recoil changes at the end apply only to a sniper rifle with an optical sight, and only
// to values its Zoom state has.
void qx_WeaponHandler::mountScope(qx_FPWeapon& weapon, const CustomizePo& scope) const {
    weapon.HaveSniperSight = true;
    WeaponZoom& zoom = weapon.object().getOrAdd<WeaponZoom>();
    zoom.FPSCamera = weapon.weaponCamera();
    zoom.ThresholdFOV = static_cast<float>(scope.scopeValue);
    if (scope.scopeValue <= kWidestPicturedScope) zoom.CrosshairZoom = "Image/scope_realistic";

    Shooter* shooter = CurrentShooter();
    if (!shooter || weapon.AnimationType != WeaponType::SniperRifle) return;
    if (scope.accessoriesType != AccessoriesType::Optical) return;
    if (Vec3* recoil = shooter->states.value<Vec3>("Zoom", "MotionPositionRecoil")) *recoil = kZero;
    if (Vec3* recoil = shooter->states.value<Vec3>("Zoom", "MotionRotationRecoil")) *recoil = kOpticalRotationRecoil;
}

}  // namespace qv
