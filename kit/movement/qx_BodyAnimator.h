#pragma once

#include "kit/events/RigComponent.h"

namespace qv {

class Animator;

/// Makes the figure on its object act out what the rig's hub reports.
class qx_BodyAnimator : public RigComponent {
public:
    void onUpdate() override;

    Vec3 ClimbOffset = kZero;
    Vec3 ClimbRotationOffset = kZero;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void trigger(const char* name);
    int gripParameter() const;
};

}  // namespace qv
