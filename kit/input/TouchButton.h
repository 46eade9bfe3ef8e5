#pragma once

#include "engine/ui/Control.h"
#include "kit/input/Controls.h"

namespace qv {

/// Holds a named button for as long as a finger presses it, or, as a toggle, from one tap to the next.
class TouchButton : public ui::Control {
public:
    void onUpdate() override;
    void onPress(const ui::Pointer& pointer) override;
    void onRelease(const ui::Pointer& pointer) override;
    void onDisable() override;

    /// Turns every toggle of this button under `root` off, for when the game has ended what it held.
    static void releaseToggles(SceneObject& root, Button button);

    Button button = Button::Attack;
    bool toggle = false;

protected:
    /// While false a new touch passes it by without taking it.
    virtual bool accepting() const { return true; }

private:
    void set(bool on);

    bool on_ = false;
};

}  // namespace qv
