#pragma once

#include "kit/input/TouchStick.h"

namespace qv {

/// The movement stick of the battle. Pushed to its forward edge it makes the player run, when the player has chosen
/// so and carries no minigun; running then lasts until the stick leaves the edge or the finger lifts.
class qx_UITouchController : public TouchStick {
public:
    /// While it is set the stick, not the run button, keeps the player running.
    static inline bool isJoystickRun = false;

    /// Whether a deflection asks for a run.
    static bool runsAt(Vec2 deflection);

protected:
    void moved(Vec2 deflection) override;
    void lifted() override;

private:
    void checkIsRun(Vec2 deflection);
};

}  // namespace qv
