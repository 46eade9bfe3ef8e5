#include "kit/events/qx_PlayerEventHandler.h"

#include "engine/core/Fields.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(qx_PlayerEventHandler, Component) {}

bool qx_PlayerEventHandler::IsLocal() const {
    return object().layer() == qx_Layer::LocalPlayer;
}

void qx_PlayerEventHandler::onWake() {
    IsLocalPlayer = IsLocal();

    bindState(Run, "Run");
    bindState(Jump, "Jump");
    bindState(Crouch, "Crouch");
    bindState(Zoom, "Zoom");
    bindState(Reload, "Reload");
    bindState(Dead, "Dead");
    bindState(Climb, "Climb");
    bindState(OutOfControl, "OutOfControl");
    // The weapon handler ends this state a moment after the attack, so that it lasts across single shots.
    Attack.started.bind(this, [this] { setState("Attack", true); });

    SetWeapon.autoDuration = 1;
    SetWeapon.minPause = 0.2f;
    Reload.autoDuration = 1;
    Zoom.minDuration = 0.2f;
    Crouch.minDuration = 0.5f;
}

}  // namespace qv
