#include "game/player/qx_FPWeaponReloader.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "kit/input/Controls.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/FirstPersonWeapon.h"

namespace qv {

QV_COMPONENT(qx_FPWeaponReloader, Reloader) {
    fields.add("AnimationReload", &qx_FPWeaponReloader::AnimationReload);
}

namespace {

constexpr float kShotgunFade = 0.1f;
/// From the shotgun's first movement to its first shell, and from one shell to the next.
constexpr float kShellPhaseDelay = 0.3f;
constexpr float kShellSeconds = 0.82f;
constexpr float kCancelFade = 0.2f;
/// The rocket launcher shows its next rocket this long into the reload.
constexpr float kRocketDelay = 0.8f;
constexpr const char* kRocket = "RPG-7(Clone)/rpg/rocket";

}  // namespace

FirstPersonWeapon& qx_FPWeaponReloader::FPWeapon() const {
    return object().require<FirstPersonWeapon>();
}

void qx_FPWeaponReloader::OnStart_Reload() {
    Reloader::OnStart_Reload();
    isPlayReload = true;
    if (AnimationReload.empty()) return;
    const WeaponType type = Player().CurrentWeaponType.get();
    if (type == WeaponType::Shotgun) {
        startShotgunReload();
        return;
    }
    ClipPlayer* animation = FPWeapon().animation();
    if (Player().Reload.autoDuration == 0 && animation && animation->hasClip(AnimationReload))
        Player().Reload.autoDuration = animation->length(AnimationReload);
    FPWeapon().playClip(AnimationReload, ClipPlayer::kDefaultFade);
    if (type == WeaponType::Rocket) {
        after(kRocketDelay, this, [this] {
            if (SceneObject* rocket = object().find(kRocket)) rocket->setActive(true);
        });
    }
}

void qx_FPWeaponReloader::startShotgunReload() {
    // As many as there is room for, and no more than the reserve holds.
    reloadAmmo_ = shellsToLoad();
    FPWeapon().playClip("ReloadStart", kShotgunFade);
    nextStep_.schedule(kShellPhaseDelay, this, [this] { startShells(); });
}

void qx_FPWeaponReloader::startShells() {
    if (!isPlayReload) return;
    FPWeapon().playClip("ReloadInsert", kShotgunFade);
    endStep_.schedule(static_cast<float>(reloadAmmo_) * kShellSeconds, this, [this] { shotGunReloadEnd(); });
    scheduleShell(reloadAmmo_ - 1);
}

void qx_FPWeaponReloader::scheduleShell(int left) {
    if (left <= 0) return;
    nextStep_.schedule(kShellSeconds, this, [this, left] {
        shotGunReloadInsert();
        if (isPlayReload) scheduleShell(left - 1);
    });
}

/// One cartridge goes from the reserve into the weapon. A player who holds the trigger stops reloading to fire.
void qx_FPWeaponReloader::shotGunReloadInsert() {
    if (!isPlayReload) return;
    qx_PlayerInventory* inventory = Player().object().get<qx_PlayerInventory>();
    const ItemType* weapon = inventory ? inventory->currentItemType() : nullptr;
    if (!weapon) return;
    if (!weapon->isUnitBank() || !weapon->Unit) {
        cancelReload();
        return;
    }
    if (!inventory->TryRemoveUnits(*weapon->Unit, 1)) {
        cancelReload();
        return;
    }
    Player().CurrentWeaponAmmoCount.set(1);
    if (Player().Reload.active() && Controls::held(Button::Attack)) {
        cancelReload();
    } else {
        playReloadSound();
    }
}

void qx_FPWeaponReloader::shotGunReloadEnd() {
    if (isPlayReload) FPWeapon().playClip("ReloadEnd", kShotgunFade);
}

/// Another player's avatar reloads too, as his game says; the battle counts only the local player's reloads.
void qx_FPWeaponReloader::OnStop_Reload() {
    if (Player().IsLocal()) BattleMgr::getInstance().reloadCount += 1;
    if (!std::exchange(isPlayReload, false)) return;
    nextStep_.cancel();
    endStep_.cancel();
    Reloader::OnStop_Reload();
}

void qx_FPWeaponReloader::cancelReload() {
    if (!std::exchange(isPlayReload, false)) return;
    nextStep_.cancel();
    endStep_.cancel();
    if (!FPWeapon().animation()) return;
    FPWeapon().playClip(FPWeapon().idleClip, kCancelFade);
    Player().Reload.forceStop();
    Player().Attack.nextAllowedStartTime = 0;
}

}  // namespace qv
