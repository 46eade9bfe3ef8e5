/*
 * Cuts the spent case's lifetime on mobile in multiplayer, once the base class has woken.
 */
#include "game/player/qx_Shell.h"

#include "engine/core/Fields.h"
#include "game/foundation/Main.h"
#include "kit/events/qx_Gameplay.h"

namespace qv {

QV_COMPONENT(qx_Shell, Shell) {}

void qx_Shell::onWake() {
    Shell::onWake();
    if (Main::isMobile() && qx_Gameplay::IsMultiplayer) LifeTime = kCrowdedLifeTime;
}

}  // namespace qv
