#include "game/player/qx_FPWeapon.h"

#include "engine/core/Fields.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/qx_SimpleCrosshair.h"

namespace qv {

QV_COMPONENT(qx_FPWeapon, FirstPersonWeapon) {}

/// A sniper rifle aims through its scope, not the crosshair; its scope's own camera is worth drawing only where the
/// machine can afford it. Both are the local player's: another player's avatar taking up a weapon changes neither.
void qx_FPWeapon::Activate() {
    FirstPersonWeapon::Activate();
    if (!Player().IsLocal()) return;
    qx_SimpleCrosshair* crosshair = qx_SimpleCrosshair::find();
    if (!crosshair) return;
    const bool sniper = AnimationType == WeaponType::SniperRifle;
    crosshair->Hide = sniper;
    SceneObject* scopeCamera = Player().object().findDescendant("ScopeCamera");
    if (!scopeCamera) return;
    scopeCamera->setActive(sniper && PlayerDataMgr::settings().graphicsQuality >= QualityLevel::Medium);
}

}  // namespace qv
