#pragma once

#include "kit/events/RigComponent.h"

namespace qv {

class Animator;

/// Makes the figure on its object act out what the rig's hub reports, alike for the local body and another player's
/// avatar. Its animator's graph may read the floats "Forward" and "Strafe" (shares of a stride), "MoveX" and "MoveZ"
/// (metres a second across and ahead, as the bots' bodies set them) and "Pitch", the switches "Grounded", "Run",
/// "Crouch", "Zoom", "Climb" and "Dead", the integer "Grip", and the triggers "Attack" (also as "Fire"), "Reload",
/// "Jump" and "Wield".
class qx_BodyAnimator : public RigComponent {
public:
    void onUpdate() override;

    Vec3 ClimbOffset = kZero;
    Vec3 ClimbRotationOffset = kZero;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void trigger(const char* name);
    void set(const char* name, float value);
    int gripParameter() const;

    Handle<Animator> animator_;
};

}  // namespace qv
