#pragma once

#include "engine/ui/Element.h"

namespace qv::ui {

/// Lines up its active children that have a box, each at its own size, downwards or to the right. Their place across
/// the line is their own.
class Stack : public Element {
public:
    bool horizontal = false;
    float spacing = 0;
    float padding = 0;
    /// Where the line lies in a box that is longer: 0 at the beginning, 1 at the end.
    float align = 0;
    /// Makes its own box as long as the line.
    bool fit = false;

    void arrange() override;
};

}  // namespace qv::ui
