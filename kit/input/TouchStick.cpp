/*
 * Turns a finger's position into a deflection that is handed to Controls. A press sets the centre,
 * and each press or drag then runs follow(), which works out the deflection, sends it, calls
 * moved() and redraws through place(). A release sends zero and puts the base and knob back.
 * Positions are in the control's own units, converted from pixels by localPoint().
 */
#include "kit/input/TouchStick.h"

#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(TouchStick, ui::Control) {
    fields.add("kind", &TouchStick::kind)
        .add("reach", &TouchStick::reach)
        .add("deadZone", &TouchStick::deadZone)
        .add("base", &TouchStick::base)
        .add("knob", &TouchStick::knob);
}

EnumNames<TouchStick::Kind> fieldNames(TouchStick::Kind) {
    return {{"Fixed", TouchStick::Kind::Fixed},
            {"Floating", TouchStick::Kind::Floating},
            {"Dynamic", TouchStick::Kind::Dynamic}};
}

namespace {

Vec2 localPoint(const SceneObject& object, Vec2 pixel) {
    return ui::Placement::of(object).toLocal(pixel);
}

}  // namespace

void TouchStick::onWake() {
    if (base) baseHome_ = base->localPosition();
    if (knob) knobHome_ = knob->localPosition();
    place();
}

Vec2 TouchStick::home() {
    // An earlier place() may have shifted the base, so it goes back to rest and the layout is
    // brought up to date before its rectangle is measured.
    if (base) base->setLocalPosition(baseHome_);
    if (!base) return ui::Placement::of(object()).area.center();
    ui::arrange(object());
    return localPoint(object(), ui::Placement::of(*base).screenRect().center());
}

void TouchStick::onPress(const ui::Pointer& pointer) {
    held_ = true;
    home_ = home();
    centre_ = kind == Kind::Fixed ? home_ : localPoint(object(), pointer.position);
    follow(localPoint(object(), pointer.position));
}

void TouchStick::onDrag(const ui::Pointer& pointer) {
    if (held_) follow(localPoint(object(), pointer.position));
}

void TouchStick::onRelease(const ui::Pointer&) {
    if (!held_) return;
    lifted();
    held_ = false;
    deflection_ = {0, 0};
    // With the centre back at home_ the shift in place() is zero, so base and knob return to rest.
    centre_ = home_;
    Controls::setStick(deflection_);
    place();
}

void TouchStick::onDisable() {
    if (held_) onRelease({});
}

void TouchStick::setKind(Kind chosen) {
    kind = chosen;
    place();
}

void TouchStick::follow(Vec2 local) {
    if (reach <= 0) return;
    Vec2 offset = local - centre_;
    const float distance = glm::length(offset);
    if (distance > reach && kind == Kind::Dynamic) {
        // The centre moves by the excess only: with a reach of 90 and a finger 120 away it moves
        // 30 towards the finger, leaving an offset of 90.
        centre_ += offset * ((distance - reach) / distance);
        offset = local - centre_;
    }
    // Each axis is clamped alone here, while deflection_ is limited by length. An offset of (90,
    // 90) at reach 90 gives a raw (1, 1) but a deflection of about (0.71, 0.71).
    const Vec2 raw = glm::clamp(offset / reach, Vec2(-1), Vec2(1));
    deflection_ = offset / reach;
    if (glm::length(deflection_) > 1) deflection_ = glm::normalize(deflection_);
    if (glm::length(deflection_) < deadZone) deflection_ = {0, 0};
    Controls::setStick(deflection_);
    moved(raw);
    place();
}

/// A floating stick shows only while a finger holds it.
void TouchStick::place() {
    const bool shown = kind == Kind::Fixed || held_;
    const Vec3 shift(centre_ - home_, 0);
    if (base) {
        base->setActive(shown);
        base->setLocalPosition(baseHome_ + shift);
    }
    if (knob) {
        knob->setActive(shown);
        knob->setLocalPosition(knobHome_ + shift + Vec3(deflection_ * reach, 0));
    }
}

}  // namespace qv
