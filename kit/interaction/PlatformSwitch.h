#pragma once

#include "kit/effects/SoundSet.h"
#include "kit/interaction/Interactable.h"

namespace qv {

class MovingPlatform;

/// Sends a moving platform on its way. A client that is not the master only raises "ClientTryInteract" on its object.
class PlatformSwitch : public Interactable {
public:
    bool interact(qx_PlayerEventHandler& player) override;

    Handle<MovingPlatform> platform;
    SoundSet sound;
};

}  // namespace qv
