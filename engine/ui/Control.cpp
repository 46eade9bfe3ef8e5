/*
 * Registers the controls' fields and shows their state through the look handed down to them.
 */
#include "engine/ui/Control.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"

namespace qv::ui {

namespace {

constexpr float kHoverShine = 0.13f;
constexpr float kPressShine = -0.22f;

}  // namespace

QV_COMPONENT(Control, Element) {
    fields.add("interactable", &Control::interactable).add("feedback", &Control::feedback);
}

QV_COMPONENT(Button, Control) {}
QV_COMPONENT(DragArea, Control) {}

// Grey wins over shine, and a press over hovering. The shine replaces an inherited one, while
// inherited grey stays.
void Control::animate(Look& look) const {
    if (!feedback) return;
    if (!interactable) {
        look.greyed = true;
    } else if (pressed_ || hovered_) {
        look.shine = pressed_ ? kPressShine : kHoverShine;
    }
}

}  // namespace qv::ui
