/*
 * Starts a platform when used on the master; on other clients the use becomes an event, whose
 * result is returned.
 */
#include "kit/interaction/PlatformSwitch.h"

#include "engine/core/Fields.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/movement/MovingPlatform.h"

namespace qv {

QV_COMPONENT(PlatformSwitch, Interactable) {
    fields.add("platform", &PlatformSwitch::platform).add("sound", &PlatformSwitch::sound);
}

bool PlatformSwitch::interact(qx_PlayerEventHandler&) {
    if (!qx_Gameplay::IsMaster()) return ObjectEvents::ClientTryInteract.send(object());
    // Without a platform the use fails and no sound plays.
    if (!platform) return false;
    platform->depart();
    if (!sound.empty()) sound.playAt(object().position());
    return true;
}

}  // namespace qv
