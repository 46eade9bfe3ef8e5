#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

namespace qv::ui {

/// Reports what a pointer that pressed its rectangle does, wherever it goes.
class DragArea : public Control {
public:
    DragArea() { feedback = false; }

    Signal<const Pointer&> began;
    Signal<const Pointer&> dragged;
    Signal<const Pointer&> released;

    bool takesDrags() const override { return true; }
    void onPress(const Pointer& pointer) override { began.emit(pointer); }
    void onDrag(const Pointer& pointer) override { dragged.emit(pointer); }
    void onRelease(const Pointer& pointer) override { released.emit(pointer); }
};

}  // namespace qv::ui
