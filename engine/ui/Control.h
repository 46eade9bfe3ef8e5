#pragma once

#include "engine/ui/Element.h"

namespace qv::ui {

/// A finger, or the mouse with its left button; in pixels.
struct Pointer {
    static constexpr int kMouse = -2;

    int id = kMouse;
    Vec2 position{0};
    /// Since its last event.
    Vec2 delta{0};
    Vec2 pressedAt{0};
};

/// An element that answers the pointer. A pointer that presses it stays with it until it lifts, and no other pointer
/// reaches it meanwhile. It lights up under the mouse, darkens while pressed and is grey when not interactable.
class Control : public Element {
public:
    Control() { blocksPointer = true; }

    /// When false it still stops the pointer, but answers nothing.
    bool interactable = true;
    /// False for one that should not change its look, such as the mask behind a popup.
    bool feedback = true;

    bool pressed() const { return pressed_; }

    void animate(Look& look) const override;

    /// A pointer that wanders off a control that takes no drags passes to the nearest one above it that does.
    virtual bool takesDrags() const { return false; }

    virtual void onPress(const Pointer&) {}
    virtual void onDrag(const Pointer&) {}
    /// Ends every press, also one that was taken away.
    virtual void onRelease(const Pointer&) {}
    /// After `onRelease`, when the pointer lifted on the control.
    virtual void onClick(const Pointer&) {}
    /// Returns whether it used the turn; positive is away from the user.
    virtual bool onWheel(float /*notches*/) { return false; }

private:
    friend class PointerRouter;

    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace qv::ui
