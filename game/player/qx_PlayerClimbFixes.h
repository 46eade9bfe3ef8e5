#pragma once

#include "kit/events/RigComponent.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class Animator;
class qx_BodyAnimator;
class qx_FPInput;

/// Corrects a player on a ladder: the player faces the ladder, the local one cannot turn away from it, a figure takes
/// its climbing pose and its climbing clip runs down while it hangs still, and anyone who is hurt while climbing lets
/// go a moment later.
class qx_PlayerClimbFixes : public RigComponent {
public:
    void onLateUpdate() override;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void OnStart_Climb();
    void OnStop_Climb();
    /// The yaw of the nearest ladder's wall, if one is within reach.
    void StoreClimbableInfo();
    qx_FPInput* input() const;
    qx_BodyAnimator* figure() const;
    Animator* animator() const;

    float m_ForcedYaw = 0;
    bool m_HasClimbable = false;
    float m_MouseSensBak = 1;
    float m_LastHealth = 0;
    float m_LastYPos = 0;
    qx_Timer letGo_;
};

}  // namespace qv
