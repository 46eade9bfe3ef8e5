#include "kit/input/TouchLookPad.h"

#include "engine/core/Fields.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(TouchLookPad, ui::Control) {
    fields.add("degreesPerPixel", &TouchLookPad::degreesPerPixel);
}

/// A drag is a distance, not a rate, so the turn is the same at any frame rate.
void TouchLookPad::onDrag(const ui::Pointer& pointer) {
    Controls::addLook(pointer.delta * (degreesPerPixel * speed));
}

}  // namespace qv
