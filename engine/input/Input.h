#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"

namespace qv {

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    /// Since the last frame.
    Vec2 delta{0};
};

/// Keyboard, mouse, fingers and game controllers as they are in this frame. Positions are pixels from the screen's top
/// left.
///
/// A key or finger changes at most once a frame; what follows waits for the next. So however slow the frame, every
/// press is seen as pressed and held for at least one, at the place where it happened.
class Input {
public:
    static bool held(Key key);
    static bool pressed(Key key);
    static bool released(Key key);
    /// Pressed, or repeated by being held: for editing text.
    static bool typed(Key key);

    static Vec2 mousePosition();
    /// Raw counts since the last frame, y downwards. Never scale it by the frame's length.
    static Vec2 mouseDelta();
    /// Positive away from the user.
    static float wheel();

    /// Where a game controller's stick or trigger stands; with several controllers, the one that moved it last.
    static float axis(PadAxis axis);

    /// In the order they came down. A lifted finger is listed once more, as `Ended`.
    static const std::vector<Touch>& touches();
    /// While on, the left button is a finger and the mouse is otherwise silent but for its wheel.
    static void setMouseIsFinger(bool isFinger);

    /// Committed in this frame, as UTF-8.
    static const std::string& text();
    static const std::string& composition();
    /// Brings up the input method or on-screen keyboard for a field at this place.
    static void beginTextInput(Rect field);
    static void endTextInput();
    /// While true, keys are letters and not commands.
    static bool isTyping();
    /// Whether a text field had the keyboard as this frame began: the keys of this frame were its own, even once it has
    /// let the keyboard go, as Return makes it do.
    static bool wasTyping();

    /// A captured cursor is hidden and cannot leave the window.
    static void setCursorCaptured(bool captured);
    static bool cursorCaptured();

    /// Losing the focus releases every key and finger.
    static Signal<bool>& focusChanged();

    /// Queues an event for the next frame.
    static void post(InputEvent event);

    /// The frame loop's side: applies what is queued.
    static void beginFrame();
    /// The engine's side as its window closes: nothing stays held, queued or captured for the next engine.
    static void reset();

private:
    friend class WindowEvents;

    static Rect textField();
};

}  // namespace qv
