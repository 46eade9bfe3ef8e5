/*
 * Keeps the input state of the current frame and the queue of events waiting to change it. `post`
 * just queues; `beginFrame` clears what lasted for one frame, then applies events in order until
 * one refuses. A refused event stays at the front and holds back all behind it, so order is kept
 * across frames. The getters read the one shared state, which therefore stands still between calls
 * of `beginFrame`, apart from the text field, the modes and `reset`.
 */
#include "engine/input/Input.h"

#include <array>
#include <bitset>
#include <deque>
#include <optional>

namespace qv {
namespace {

// Finger ids from the window system are masked to be non-negative, so this one cannot clash with
// them.
constexpr int kMouseFinger = -1;

std::size_t indexOf(Key key) {
    return static_cast<std::size_t>(key);
}

/// Each `apply` returns false for an event that must wait for the next frame.
struct InputState {
    std::deque<InputEvent> queue;
    // `changed` marks a key that went down or up in this frame; `typed` also marks the repeats of
    // a key that was down already.
    std::bitset<kKeyCount> held, changed, typed;
    Vec2 mousePosition{0};
    Vec2 mouseDelta{0};
    float wheel = 0;
    std::vector<Touch> touches;
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    std::string text;
    std::string composition;
    std::optional<Rect> textField;
    bool typingAsFrameBegan = false;
    bool cursorCaptured = false;
    bool mouseIsFinger = false;

    // A touch that ended has been listed for its one frame and goes now. The others become
    // stationary, and building them anew sets their delta to zero.
    void forgetLastFrame() {
        changed.reset();
        typed.reset();
        mouseDelta = Vec2(0);
        wheel = 0;
        text.clear();
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) touch = {touch.id, TouchPhase::Stationary, touch.position};
    }

    bool apply(const KeyEvent& event) {
        // Mouse keys are the highest in `Key`. The left one becomes a touch; the other two are
        // swallowed, and returning true takes them off the queue.
        if (mouseIsFinger && event.key >= Key::MouseLeft) {
            const TouchPhase phase = event.down ? TouchPhase::Began : TouchPhase::Ended;
            return event.key != Key::MouseLeft || apply(TouchEvent{kMouseFinger, phase, mousePosition});
        }
        const std::size_t key = indexOf(event.key);
        // Text goes in before the editing keys of its frame, so a key that follows text must wait.
        if (changed[key] || typed[key] || (event.down && !text.empty())) return false;
        // A repeat finds the key held already, so it is typed but not changed. The comparison must
        // come before `held` is overwritten.
        changed[key] = held[key] != event.down;
        held[key] = typed[key] = event.down;
        return true;
    }

    bool apply(const PointerEvent& event) {
        // A click must be seen where it happened, so the pointer may not move on in the same
        // frame. A captured cursor has no such place to keep.
        if (changed[indexOf(Key::MouseLeft)] && !cursorCaptured) return false;
        if (mouseIsFinger && !apply(TouchEvent{kMouseFinger, TouchPhase::Moved, event.position})) return false;
        mousePosition = event.position;
        return true;
    }

    bool apply(const MotionEvent& event) {
        if (!mouseIsFinger) mouseDelta += event.delta;
        return true;
    }

    bool apply(const WheelEvent& event) {
        wheel += event.notches;
        return true;
    }

    bool apply(const TouchEvent& event) {
        const auto touch = std::ranges::find(touches, event.id, &Touch::id);
        // A move or end for a finger that is not down is dropped. This also covers the mouse as a
        // finger moving with no button pressed.
        if (touch == touches.end()) {
            if (event.phase == TouchPhase::Began) touches.push_back({event.id, event.phase, event.position});
            return true;
        }
        // A finger that has just come down shows `Began` for a whole frame, so its moves and its
        // lifting wait.
        if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;
        touch->phase = event.phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
        // Needs the old position, so it precedes the assignment. Moves from 10 to 14 to 19 in one
        // frame add up to 9.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        return true;
    }

    bool apply(const TextEvent& event) {
        // The other half of the rule for keys after text: text typed after one of these must not
        // be put in before it.
        if (typed[indexOf(Key::Backspace)] || typed[indexOf(Key::Return)]) return false;
        text += event.text;
        composition.clear();
        return true;
    }

    bool apply(const CompositionEvent& event) {
        composition = event.text;
        return true;
    }

    bool apply(const PadAxisEvent& event) {
        const auto axis = static_cast<std::size_t>(event.axis);
        if (axis < axes.size()) axes[axis] = event.value;
        return true;
    }

    bool apply(const FocusEvent& event) {
        if (!event.focused) {
            // Marks what was held as changed before clearing it, so that `released` reports those
            // keys in this frame.
            changed |= held;
            held.reset();
            axes.fill(0);
            for (Touch& touch : touches) touch.phase = TouchPhase::Ended;
        }
        // Listeners run inside `beginFrame`, with keys and fingers already released.
        Input::focusChanged().emit(event.focused);
        return true;
    }
};

InputState state;

}  // namespace

bool Input::held(Key key) {
    return state.held[indexOf(key)];
}

bool Input::pressed(Key key) {
    return state.changed[indexOf(key)] && held(key);
}

bool Input::released(Key key) {
    return state.changed[indexOf(key)] && !held(key);
}

bool Input::typed(Key key) {
    return state.typed[indexOf(key)];
}

Vec2 Input::mousePosition() {
    return state.mousePosition;
}

Vec2 Input::mouseDelta() {
    return state.mouseDelta;
}

float Input::wheel() {
    return state.wheel;
}

float Input::axis(PadAxis axis) {
    const auto index = static_cast<std::size_t>(axis);
    return index < state.axes.size() ? state.axes[index] : 0;
}

const std::vector<Touch>& Input::touches() {
    return state.touches;
}

void Input::setMouseIsFinger(bool isFinger) {
    state.mouseIsFinger = isFinger;
}

const std::string& Input::text() {
    return state.text;
}

const std::string& Input::composition() {
    return state.composition;
}

void Input::beginTextInput(Rect field) {
    state.textField = field;
}

void Input::endTextInput() {
    state.textField.reset();
    state.composition.clear();
}

bool Input::isTyping() {
    return state.textField.has_value();
}

bool Input::wasTyping() {
    return state.typingAsFrameBegan;
}

Rect Input::textField() {
    return state.textField.value_or(Rect{});
}

void Input::setCursorCaptured(bool captured) {
    state.cursorCaptured = captured && !state.mouseIsFinger;
}

bool Input::cursorCaptured() {
    return state.cursorCaptured;
}

// Lives outside `state`, so `reset` leaves the listeners connected.
Signal<bool>& Input::focusChanged() {
    static Signal<bool> signal;
    return signal;
}

void Input::post(InputEvent event) {
    state.queue.push_back(std::move(event));
}

// Down, up and down of one key, all queued at once, take three frames: each next event is refused
// because the key has changed already. Whether a field is typing is noted before any event is
// applied, since this frame's keys may end it.
void Input::beginFrame() {
    state.forgetLastFrame();
    state.typingAsFrameBegan = state.textField.has_value();
    const auto apply = [](const auto& event) { return state.apply(event); };
    while (!state.queue.empty() && std::visit(apply, state.queue.front())) state.queue.pop_front();
}

void Input::reset() {
    state = InputState{};
}

}  // namespace qv
