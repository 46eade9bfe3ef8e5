#pragma once

#include <string>

#include "kit/events/StatePresets.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

/// A component of a player rig. It binds to the rig's hub as it wakes, and its fields follow its state presets.
/// A subclass that overrides `onWake` or `onEnable` calls this class's too.
class RigComponent : public Component {
public:
    StatePresets states;

    /// The hub on this object or above it; an `Error` when there is none.
    qx_PlayerEventHandler& Player() const;

    /// Sets the fields again from the presets of the states that are on.
    void refreshStates();

    void onWake() override;
    void onEnable() override;

protected:
    virtual void bindEvents(qx_PlayerEventHandler&) {}

private:
    mutable Handle<qx_PlayerEventHandler> player_;
};

}  // namespace qv
