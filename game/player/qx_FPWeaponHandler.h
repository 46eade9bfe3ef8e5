#pragma once

#include "game/player/qx_WeaponHandler.h"

namespace qv {

/// The local rig's weapon handler: it reloads an empty weapon unasked, unless that is a melee weapon.
class qx_FPWeaponHandler : public qx_WeaponHandler {
protected:
    bool OnAttempt_AutoReload() override;
};

}  // namespace qv
