#pragma once

#include "engine/ui/Element.h"

namespace qv::ui {

/// Puts its active children into equal cells, row by row from the top left.
class Grid : public Element {
public:
    /// A width of 0 shares the grid's width out among the columns.
    Vec2 cell{100, 100};
    Vec2 spacing{0};
    float padding = 0;
    /// With neither, a row holds as many cells as fit. With `rows`, it fills column by column and grows to the right.
    int columns = 0;
    int rows = 0;
    /// Centres the cells across a grid that is wider than they are.
    bool centered = false;
    /// Sizes its own box to its cells along the direction in which it grows.
    bool fit = true;

    void arrange() override;
};

}  // namespace qv::ui
