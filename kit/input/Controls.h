#pragma once

#include "engine/core/Data.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace qv {

enum class Button {
    Attack,
    Zoom,
    Reload,
    Jump,
    Crouch,
    Run,
    Interact,
    Throwable,
    SetWeapon1,
    SetWeapon2,
    SetWeapon3,
    SetWeapon4,
    SetPrevWeapon,
    ClearWeapon,
    Count
};

EnumNames<Button> fieldNames(Button);

/// The named buttons and axes that the player's input reads, whichever device works them. Keys count unless a text
/// field is being typed in, the mouse only while the cursor is captured, and touch controls through the second group
/// of calls.
class Controls {
public:
    /// Whatever feeds the controls steps at this order, ahead of the input that reads them.
    static constexpr int kFeedOrder = -200;

    static bool held(Button button);
    /// In the frame in which it went down.
    static bool pressed(Button button);
    /// "Horizontal" and "Vertical", each from -1 to 1; y is forward.
    static Vec2 move();
    /// "LeftTrigger": how far a game controller's left trigger is pulled, from 0 to 1.
    static float leftTrigger();
    /// Degrees of yaw and pitch in this frame at the standard sensitivity; y looks down.
    static Vec2 look();

    /// A button that is pressed and released within one frame still counts as held for that frame. Each press is
    /// matched by a release, so that two controls of one button hold it until both let go.
    static void press(Button button);
    static void release(Button button);
    /// Stays as it is until it is set again.
    static void setStick(Vec2 deflection);
    /// Adds to this frame's `look`.
    static void addLook(Vec2 degrees);
    /// Lets go of everything that touch controls hold.
    static void releaseAll();

    /// Whether the screen is touched rather than clicked; touch controls show only on one that is.
    static bool touchScreen();
    static void setTouchScreen(bool touch);
};

}  // namespace qv
