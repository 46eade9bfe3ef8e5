#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Placement.h"

namespace qv::ui {

class Brush;

/// How an object and all beneath it are shown; it is handed down the tree, and elements add to it.
struct Look {
    Placement placement;
    /// Pixels outside it are neither drawn nor hit.
    Rect clip;
    float opacity = 1;
    /// Above 0 towards white, below 0 towards black.
    float shine = 0;
    bool greyed = false;
    bool takesPointer = true;

    Color apply(Color color) const;
};

/// A component that takes part in a canvas. Only running elements do.
class Element : public Component {
public:
    /// The pointer stops at its rectangle, and goes to the nearest control at or above its object.
    bool blocksPointer = false;

    virtual bool covers(const Placement& placement, Vec2 pixel) const { return placement.covers(pixel); }
    /// Places its children; runs before the tree is drawn or searched, children first.
    virtual void arrange() {}
    virtual void adjust(Look&) const {}
    /// Like `adjust`, but for drawing alone.
    virtual void animate(Look&) const {}
    /// Beneath its object's children, and over them.
    virtual void draw(Brush&, const Look&) const {}
    virtual void drawOver(Brush&, const Look&) const {}
};

}  // namespace qv::ui
