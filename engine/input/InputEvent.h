#pragma once

#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct KeyEvent {
    Key key;
    bool down;
};
/// The pointer is now here.
struct PointerEvent {
    Vec2 position;
};
/// The mouse itself has moved this far, in counts.
struct MotionEvent {
    Vec2 delta;
};
struct WheelEvent {
    float notches;
};
struct TouchEvent {
    int id;
    TouchPhase phase;
    Vec2 position;
};
struct TextEvent {
    std::string text;
};
/// What an input method has composed so far and not yet committed.
struct CompositionEvent {
    std::string text;
};
struct FocusEvent {
    bool focused;
};
/// The analogue controls of a game controller, in the window system's order.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
/// Where one of them stands now: -1 to 1 for a stick, 0 to 1 for a trigger.
struct PadAxisEvent {
    PadAxis axis;
    float value;
};

/// What the window system, the driver or a test tells `Input`.
using InputEvent = std::variant<KeyEvent, PointerEvent, MotionEvent, WheelEvent, TouchEvent, TextEvent,
                                CompositionEvent, FocusEvent, PadAxisEvent>;

}  // namespace qv
