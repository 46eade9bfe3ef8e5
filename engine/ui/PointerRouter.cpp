/*
 * Turns raw pointer positions into events for controls. A press creates a grip that ties a pointer
 * id to one control, moves go to that control wherever the pointer is, and lifting or cancelling
 * removes the grip. take and letGo keep a control's pressed flag in step with its onPress and
 * onRelease, so changes of grip have to go through them.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/device/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"

namespace qv::ui {

namespace {

/// How far a press may wander and still be a click inside a list, in shares of the screen's height.
constexpr float kClickReach = 0.015f;

/// The nearest running control at or above an object that passes the test.
template <class Test>
Control* nearestControl(const SceneObject* object, Test&& test) {
    // Goes upwards, so a label or picture inside a button leads to the button.
    for (; object; object = object->parent()) {
        for (Control* control : object->getAll<Control>()) {
            if (control->running() && test(*control)) return control;
        }
    }
    return nullptr;
}

Control* controlAt(Vec2 pixel) {
    return nearestControl(objectAt(pixel), [](const Control&) { return true; });
}

void deliver(Control& control, void (Control::*event)(const Pointer&), const Pointer& pointer) {
    Owner(control).run([&] { (control.*event)(pointer); });
}

}  // namespace

void PointerRouter::press(int id, Vec2 position) {
    cancel(id);
    Control* control = controlAt(position);
    // Done before the checks below, so a press on empty space or on a disabled control takes the
    // keyboard away too.
    if (InputField* field = InputField::focused(); field && field != control) field->blur();
    // A control that one pointer already holds does not accept a second.
    if (!control || !control->interactable || control->pressed_) return;
    Grip& grip = grips_[id];
    grip.pointer = {.id = id, .position = position, .pressedAt = position};
    take(grip, *control);
}

void PointerRouter::move(int id, Vec2 position) {
    const auto found = grips_.find(id);
    if (found == grips_.end() || !found->second.control || position == found->second.pointer.position) return;
    Grip& grip = found->second;
    grip.pointer.delta = position - grip.pointer.position;
    grip.pointer.position = position;
    if (!grip.control->takesDrags()) passDragUp(grip);
    if (grip.control) deliver(*grip.control, &Control::onDrag, grip.pointer);
}

void PointerRouter::lift(int id, Vec2 position) {
    move(id, position);
    // Taken out of the map before any handler runs, so a handler that cancels this id finds
    // nothing and causes no second release.
    const auto entry = grips_.extract(id);
    if (!entry) return;
    const Grip& grip = entry.mapped();
    letGo(grip);
    // A click needs the pointer to end over the control that holds the grip. This is checked after
    // onRelease, which may have changed things.
    if (grip.control && grip.control->interactable && grip.control == controlAt(position)) {
        deliver(*grip.control, &Control::onClick, grip.pointer);
    }
}

void PointerRouter::cancel(int id) {
    if (const auto entry = grips_.extract(id)) letGo(entry.mapped());
}

void PointerRouter::hover(const Vec2* position) {
    if (hovered_) hovered_->hovered_ = false;
    hovered_ = position ? controlAt(*position) : nullptr;
    if (hovered_) hovered_->hovered_ = true;
}

void PointerRouter::turnWheel(Vec2 position, float notches) {
    // Here the test itself delivers the event: controls are asked from the inside out until one
    // returns true.
    nearestControl(objectAt(position), [&](Control& control) { return control.onWheel(notches); });
}

void PointerRouter::dropStaleGrips() {
    // Goes through a copy, because cancel erases from the map itself.
    for (const auto& [id, grip] : std::map(grips_)) {
        if (!grip.control || !grip.control->running()) cancel(id);
    }
}

void PointerRouter::take(Grip& grip, Control& control) {
    grip.control = control;
    control.pressed_ = true;
    deliver(control, &Control::onPress, grip.pointer);
}

void PointerRouter::letGo(const Grip& grip) {
    if (!grip.control) return;
    grip.control->pressed_ = false;
    deliver(*grip.control, &Control::onRelease, grip.pointer);
}

void PointerRouter::passDragUp(Grip& grip) {
    // On a screen 1000 pixels high, the press has to wander 15 pixels before a list may take it
    // over.
    if (glm::distance(grip.pointer.position, grip.pointer.pressedAt) < kClickReach * Screen::height()) return;
    Control* taker = nearestControl(grip.control->object().parent(), [](const Control& control) {
        return control.takesDrags() && control.interactable && !control.pressed();
    });
    if (!taker) return;
    // The first control is released before the taker is pressed. As the grip then names the taker,
    // lifting sends the first one no click.
    letGo(grip);
    take(grip, *taker);
}

}  // namespace qv::ui
