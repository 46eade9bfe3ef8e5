#pragma once

#include <map>

#include "engine/ui/Control.h"

namespace qv::ui {

/// Carries pointer events to controls, keeping each pointer with the control that it pressed.
class PointerRouter {
public:
    void press(int id, Vec2 position);
    void move(int id, Vec2 position);
    void lift(int id, Vec2 position);
    /// Ends a press without a click.
    void cancel(int id);
    /// Where the mouse rests; null when there is none.
    void hover(const Vec2* position);
    void turnWheel(Vec2 position, float notches);
    /// Takes the pointers away from controls that have stopped running.
    void dropStaleGrips();

private:
    struct Grip {
        Pointer pointer;
        Handle<Control> control;
    };

    void take(Grip& grip, Control& control);
    void letGo(const Grip& grip);
    void passDragUp(Grip& grip);

    std::map<int, Grip> grips_;
    Handle<Control> hovered_;
};

}  // namespace qv::ui
