/*
 * Passes a finger's presses on to `Controls` and remembers in `on_` what it last sent, which is
 * what a toggle flips at the next tap.
 */
#include "kit/input/TouchButton.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(TouchButton, ui::Control) {
    fields.add("button", &TouchButton::button).add("toggle", &TouchButton::toggle);
}

void TouchButton::releaseToggles(SceneObject& root, Button button) {
    for (TouchButton* control : root.getAllInChildren<TouchButton>(Inactive::Include)) {
        // A control that is off is skipped, because a further release would take away another
        // control's hold on the same button.
        if (control->toggle && control->button == button && control->on_) control->set(false);
    }
}

void TouchButton::onUpdate() {
    interactable = accepting();
}

void TouchButton::onPress(const ui::Pointer&) {
    set(toggle ? !on_ : true);
}

void TouchButton::onRelease(const ui::Pointer&) {
    // A toggle changes on the press alone, so lifting the finger leaves it on.
    if (!toggle) set(false);
}

void TouchButton::onDisable() {
    set(false);
}

void TouchButton::set(bool on) {
    on_ = on;
    if (on) {
        Controls::press(button);
    } else {
        Controls::release(button);
    }
}

}  // namespace qv
