#pragma once

#include "kit/effects/SoundSet.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

/// Lets the local player climb a ladder. Its parent stands at the ladder's foot and faces the wall; its own object
/// lies one metre ahead of where a climber hangs. A player takes hold by walking or falling into the ladder while
/// facing it, and lets go at either end or by jumping.
class qx_Climb : public Component {
public:
    void onPhysicsStep() override;
    void onDisable() override;

    float height = 4;
    float width = 0.9f;
    float speed = 2.6f;
    SoundSet rungSound;

private:
    /// Where the player's feet are: x along the rungs, y up the ladder, z towards the wall from the climbing line.
    Vec3 offsetOf(const qx_PlayerEventHandler& player) const;
    bool wantsToClimb(const qx_FPPlayerEventHandler& player) const;
    void climb(qx_FPPlayerEventHandler& player);
    void letGo(Vec3 shove);

    Handle<qx_FPPlayerEventHandler> climber_;
    double nextGrabTime_ = 0;
    float lastRungHeight_ = 0;
};

}  // namespace qv
