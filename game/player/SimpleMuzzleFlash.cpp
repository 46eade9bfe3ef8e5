/*
 * Unless `qx_MuzzleFlash::lightsUp()` holds, waking switches off one light found by a child search
 * that includes inactive objects.
 */
#include "game/player/SimpleMuzzleFlash.h"

#include "engine/core/Fields.h"
#include "engine/render/Light.h"
#include "game/player/qx_MuzzleFlash.h"

namespace qv {

QV_COMPONENT(SimpleMuzzleFlash, Component) {}

void SimpleMuzzleFlash::onWake() {
    if (qx_MuzzleFlash::lightsUp()) return;
    if (Light* light = object().getInChildren<Light>(Inactive::Include)) light->setEnabled(false);
}

}  // namespace qv
