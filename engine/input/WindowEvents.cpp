/*
 * Translates SDL's events into `Input` events and carries the modes set in `Input` back to SDL.
 * `pump` first brings the cursor and text modes up to date, then polls until SDL has nothing left
 * and posts what it understands. Posting changes no key or position yet; that happens when `Input`
 * begins its next frame. The remembered modes let SDL be told just when one changes.
 */
#include "engine/input/WindowEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace qv {
namespace {

void postFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    // SDL gives finger places as fractions of the window: 0.5 across a width of 1280 is pixel 640.
    const Vec2 position = Vec2(finger.x, finger.y) * Vec2(Screen::width(), Screen::height());
    // SDL's ids have 64 bits. The mask keeps the low 31, which makes the result fit an int and
    // never negative.
    Input::post(TouchEvent{static_cast<int>(finger.fingerId & INT32_MAX), phase, position});
}

void postButton(const SDL_MouseButtonEvent& button) {
    // Buttons beyond the right one have no `Key` and are dropped. SDL numbers left, middle and
    // right 1 to 3, so the right button becomes 512 + 3 - 1 = 514, `MouseRight`.
    if (button.button < SDL_BUTTON_LEFT || button.button > SDL_BUTTON_RIGHT) return;
    const auto key = static_cast<Key>(static_cast<int>(Key::MouseLeft) + button.button - SDL_BUTTON_LEFT);
    Input::post(KeyEvent{key, button.state == SDL_PRESSED});
}

/// A controller that is plugged in is opened, so that it reports; one that goes leaves nothing held.
void followController(const SDL_ControllerDeviceEvent& device, bool added) {
    if (added) {
        // `which` is a device index when a controller is added, but an instance id when it is
        // removed, hence the different lookup below.
        if (SDL_IsGameController(device.which)) SDL_GameControllerOpen(device.which);
        return;
    }
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(device.which))
        SDL_GameControllerClose(controller);
    for (int axis = 0; axis < static_cast<int>(PadAxis::Count); ++axis)
        Input::post(PadAxisEvent{static_cast<PadAxis>(axis), 0});
}

void postAxis(const SDL_ControllerAxisEvent& motion) {
    if (motion.axis >= static_cast<int>(PadAxis::Count)) return;
    // The raw range is -32768 to 32767, so full left divides to slightly less than -1 and needs
    // the clamp.
    const float value = std::clamp(static_cast<float>(motion.value) / SDL_JOYSTICK_AXIS_MAX, -1.f, 1.f);
    Input::post(PadAxisEvent{static_cast<PadAxis>(motion.axis), value});
}

void post(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL's scancodes are the same USB numbers as `Key`, so a cast is enough. Repeats are
            // posted as further downs, which `Input` counts as typed.
            Input::post(KeyEvent{static_cast<Key>(event.key.keysym.scancode), event.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEMOTION:
            // The motion goes first because the pointer event may be refused, and would then hold
            // this delta back for a frame.
            Input::post(MotionEvent{Vec2(event.motion.xrel, event.motion.yrel)});
            Input::post(PointerEvent{Vec2(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: postButton(event.button); break;
        case SDL_MOUSEWHEEL: Input::post(WheelEvent{event.wheel.preciseY}); break;
        case SDL_FINGERDOWN: postFinger(event.tfinger, TouchPhase::Began); break;
        case SDL_FINGERMOTION: postFinger(event.tfinger, TouchPhase::Moved); break;
        case SDL_FINGERUP: postFinger(event.tfinger, TouchPhase::Ended); break;
        case SDL_CONTROLLERDEVICEADDED: followController(event.cdevice, true); break;
        case SDL_CONTROLLERDEVICEREMOVED: followController(event.cdevice, false); break;
        case SDL_CONTROLLERAXISMOTION: postAxis(event.caxis); break;
        case SDL_TEXTINPUT: Input::post(TextEvent{event.text.text}); break;
        case SDL_TEXTEDITING: Input::post(CompositionEvent{event.edit.text}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::post(FocusEvent{true});
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::post(FocusEvent{false});
            break;
        default: break;
    }
}

}  // namespace

// The mouse buttons must start right after SDL's last scancode, or a key and a button could share
// a number. The second half checks that the keys still line up.
static_assert(static_cast<int>(Key::MouseLeft) == SDL_NUM_SCANCODES && static_cast<int>(Key::Up) == SDL_SCANCODE_UP);

// The result may be a key that `Key` has no enumerator for, as long as SDL knows its name.
std::optional<Key> keyNamed(const std::string& name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional(static_cast<Key>(code));
}

WindowEvents::WindowEvents() {
    // Otherwise SDL would also send each touch as mouse events, and one finger would be counted
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // It starts switched on, and an input method would swallow the keys that move the player.
    SDL_StopTextInput();
    // Without game controllers the keyboard and mouse still play.
    hasControllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

WindowEvents::~WindowEvents() {
    if (hasControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The modes come first, so the events polled now already follow what the game asked for in its
// last frame. On quitting, events still in SDL's queue are not posted.
bool WindowEvents::pump() {
    followModes();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) return false;
        post(event);
    }
    return true;
}

void WindowEvents::followModes() {
    // `exchange` stores the new mode and returns the old one, so the comparison is true just when
    // the mode has changed.
    if (std::exchange(captured_, Input::cursorCaptured()) != Input::cursorCaptured()) {
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    }
    if (std::exchange(typing_, Input::isTyping()) == Input::isTyping()) return;
    if (typing_) {
        // The field's place is given before text input starts, so that the input method can open
        // beside it.
        const glm::ivec2 corner(Input::textField().min());
        const glm::ivec2 size(Input::textField().size());
        const SDL_Rect field{corner.x, corner.y, size.x, size.y};
        SDL_SetTextInputRect(&field);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace qv
