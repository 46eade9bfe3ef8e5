#pragma once

#include "engine/ui/Control.h"

namespace qv {

/// Turns the view by the way a finger drags across it; the finger keeps it until it lifts. With an auto-pitch speed
/// it also eases the view back toward level while no finger is on it.
class TouchLookPad : public ui::Control {
public:
    /// A factor on every drag, which the game sets from its sensitivity and the screen.
    static inline float speed = 1;
    /// The view's pitch in degrees, down positive, as the first-person camera left it in its last step.
    static inline float viewPitch = 0;

    /// The pitch to add over `seconds` to ease `pitch` toward level at `autoPitchSpeed` (the share of the pitch taken
    /// away each second); never past level.
    static float levelPull(float pitch, float autoPitchSpeed, float seconds);

    bool takesDrags() const override { return true; }
    void onDrag(const ui::Pointer& pointer) override;
    void onUpdate() override;
    /// Before the camera takes this frame's look.
    int stepOrder() const override { return -100; }

    /// Of yaw and pitch for each pixel dragged, at a speed of 1.
    float degreesPerPixel = 0.2f;
    /// 0 leaves the view where the player put it.
    float autoPitchSpeed = 0;
};

}  // namespace qv
