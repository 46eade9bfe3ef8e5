#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

namespace qv::ui {

/// Clicked by a press and a release inside its rectangle.
class Button : public Control {
public:
    Signal<> clicked;

    void onClick(const Pointer&) override { clicked.emit(); }
};

}  // namespace qv::ui
