#pragma once

#include "engine/core/Math.h"

namespace qv {
class SceneObject;
}

namespace qv::ui {

/// Where an object of a canvas lies. Its own units have their origin at its pivot, x to the right and y up.
struct Placement {
    /// Its rectangle in its own units: (x, y) is the bottom left corner.
    Rect area;
    /// The pivot on the screen, and how many pixels one unit along each of its axes covers.
    Vec2 origin{0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, -1};

    /// Outside any canvas, one unit is one pixel and the parent is the screen.
    static Placement of(const SceneObject& object);
    static Placement ofScreen();
    Placement ofChild(const SceneObject& child) const;

    Vec2 toScreen(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    /// Far away from everything when it is scaled to nothing.
    Vec2 toLocal(Vec2 pixel) const;
    bool covers(Vec2 pixel) const { return area.contains(toLocal(pixel)); }
    float pixelsPerUnit() const { return glm::length(yAxis); }
    /// The upright rectangle around it, in pixels.
    Rect screenRect() const;
};

/// A movement on the screen as a change of the object's local position.
Vec2 toParentUnits(const SceneObject& object, Vec2 pixels);

}  // namespace qv::ui
