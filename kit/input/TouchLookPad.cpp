#include "kit/input/TouchLookPad.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(TouchLookPad, ui::Control) {
    fields.add("degreesPerPixel", &TouchLookPad::degreesPerPixel).add("autoPitchSpeed", &TouchLookPad::autoPitchSpeed);
}

float TouchLookPad::levelPull(float pitch, float autoPitchSpeed, float seconds) {
    if (autoPitchSpeed <= 0 || seconds <= 0) return 0;
    return -pitch * std::min(1.f, autoPitchSpeed * seconds);
}

/// A drag is a distance, not a rate, so the turn is the same at any frame rate.
void TouchLookPad::onDrag(const ui::Pointer& pointer) {
    Controls::addLook(pointer.delta * (degreesPerPixel * speed));
}

/// Stands still while paused, since the pull follows the game's time.
void TouchLookPad::onUpdate() {
    if (pressed()) return;
    if (const float pull = levelPull(viewPitch, autoPitchSpeed, Time::delta()); pull != 0) Controls::addLook({0, pull});
}

}  // namespace qv
