#pragma once

#include "engine/ui/Control.h"

namespace qv {

/// Turns the view by the way a finger drags across it; the finger keeps it until it lifts.
class TouchLookPad : public ui::Control {
public:
    /// A factor on every drag, which the game sets from its sensitivity and the screen.
    static inline float speed = 1;

    bool takesDrags() const override { return true; }
    void onDrag(const ui::Pointer& pointer) override;

    /// Of yaw and pitch for each pixel dragged, at a speed of 1.
    float degreesPerPixel = 0.2f;
};

}  // namespace qv
