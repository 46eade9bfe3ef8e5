#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {
class Data;
}

namespace qv::ui {

/// The part of its parent that a box hangs on, in shares of the parent from its bottom left corner: a point, a line
/// or an area. The box stretches along with whatever is not a point.
struct Anchor {
    Vec2 min{0.5f};
    Vec2 max{0.5f};
};

/// A name such as TopLeft, Center, Fill or FillTop, or the list [minX, minY, maxX, maxY].
void readField(const Data& data, Anchor& anchor, SceneObject& self);

/// The rectangle of an object of a canvas; an object without one fills its parent.
///
/// The object's local position is the way from the anchor to the pivot, with y up; its scale and roll apply about
/// the pivot. Nothing is cached, so every reading is current.
class Box : public Component {
public:
    Anchor anchor;
    /// In shares of the box; the middle of the anchor when absent, which keeps a box in a corner inside its parent.
    std::optional<Vec2> pivot;
    /// Its size; along a stretched axis, what it adds to the anchor's extent.
    Vec2 size{0};
    /// Taken off its edges: left, top, right, bottom.
    Vec4 margin{0};

    Vec2 position() const;
    void setPosition(Vec2 position);
    /// Its size with stretching and margins applied.
    Vec2 actualSize() const;
    Vec2 pivotShare() const { return pivot.value_or((anchor.min + anchor.max) * 0.5f); }
};

}  // namespace qv::ui
