#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace qv::ui {

/// The outline and paint of a rectangle, in its own units. It stays crisp at any size.
struct Shape {
    Color color = kWhite;
    /// Makes a gradient: `color` is multiplied by it at the bottom edge, or at the right one when `sideways`.
    Color fade = kWhite;
    bool sideways = false;
    /// Of all corners; `corners` (top left, top right, bottom right, bottom left) gives each its own.
    float radius = 0;
    std::optional<Vec4> corners;
    /// Corners are cut off straight instead of rounded.
    bool cut = false;
    /// How far the top edge lies to the right of the bottom edge.
    float slant = 0;
    float border = 0;
    Color borderColor = kWhite;
    /// The width of a soft halo or shadow around it.
    float glow = 0;
    Color glowColor{0, 0, 0, 0.5f};
};

}  // namespace qv::ui
