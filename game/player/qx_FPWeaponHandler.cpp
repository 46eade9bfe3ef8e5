/*
 * Forces a reload when the automatic one is attempted, and reports whether the reload is really
 * active afterwards rather than assuming that it started.
 */
#include "game/player/qx_FPWeaponHandler.h"

#include "engine/core/Fields.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_FPWeaponHandler, qx_WeaponHandler) {}

bool qx_FPWeaponHandler::OnAttempt_AutoReload() {
    const qx_Weapon* weapon = CurrentWeapon();
    if (!ReloadAutomatically || !weapon || weapon->AnimationType == WeaponType::Melee) return false;
    Player().Reload.forceStart();
    return Player().Reload.active();
}

}  // namespace qv
