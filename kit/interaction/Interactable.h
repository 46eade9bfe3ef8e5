#pragma once

#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

/// Something that a player can use by looking at its collider and pressing "Interact".
class Interactable : public Component {
public:
    virtual bool interact(qx_PlayerEventHandler& player) = 0;

    float reach = 2.5f;
    /// Walking up to it uses it too, which is all that a phone's player can do.
    bool usedByApproach = true;
};

}  // namespace qv
