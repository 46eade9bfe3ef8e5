#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/ui/Box.h"
#include "engine/ui/Control.h"

namespace qv::ui {

/// Chooses a number by a knob that slides across its knob's parent.
class Slider : public Control {
public:
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;

    /// When its value changes, also by code, and only then.
    Signal<float> changed;
    /// When the pointer lets go of it.
    Signal<float> released;

    float value() const { return value_; }
    /// Kept within the range.
    void setValue(float value);

    void arrange() override;
    bool takesDrags() const override { return true; }
    void onPress(const Pointer& pointer) override { onDrag(pointer); }
    void onDrag(const Pointer& pointer) override;
    void onRelease(const Pointer&) override { released.emit(value_); }

    static void describe(Fields<Slider>& fields);

private:
    float value_ = 0;
    Handle<Box> fill_;
    Handle<Box> knob_;
};

}  // namespace qv::ui
