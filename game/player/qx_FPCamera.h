#pragma once

#include "kit/camera/FirstPersonCamera.h"

namespace qv {

/// The local player's eyes, turned at the sensitivity that the player chose for the way that it aims.
class qx_FPCamera : public FirstPersonCamera {
public:
    /// The share of the look input that the camera takes at a sensitivity setting: 9 gives 1.125.
    static float lookFactor(int sensitivity);

    /// Of the current frame.
    float mouseSpeed = 0;

protected:
    void UpdateInput() override;
};

}  // namespace qv
