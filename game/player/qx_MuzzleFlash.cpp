#include "game/player/qx_MuzzleFlash.h"

#include "engine/core/Fields.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"

namespace qv {

QV_COMPONENT(qx_MuzzleFlash, MuzzleFlash) {}

/// Before the settings are read, as a desktop that has not lowered its quality.
bool qx_MuzzleFlash::lightsUp() {
    const SettingVo* settings = PlayerDataMgr::getInstance().settingVo.get();
    return Main::isPC() && (!settings || settings->graphicsQuality >= QualityLevel::Low);
}

}  // namespace qv
