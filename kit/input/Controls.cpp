/*
 * Merges keyboard, mouse, game controller and touch into one answer for each named button and
 * axis. Keys, mouse and trigger are polled from `Input` during the call, while touch controls push
 * their state into the variables below through `press`, `release`, `setStick` and `addLook`. Touch
 * presses and touch look carry the number of their frame and lapse when it changes; holders and
 * the stick last until they are changed. Whatever feeds the controls must therefore run before
 * their readers in the same frame.
 */
#include "kit/input/Controls.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace qv {
namespace {

// `Count` stands last in `Button`, so it equals the number of real buttons. The entries of
// `kBindings` must follow the enum's order, and one left out at the end would still compile, as a
// zero-filled binding.
constexpr int kButtons = static_cast<int>(Button::Count);
/// Degrees of turn for one count of the mouse at the standard sensitivity.
constexpr float kDegreesPerCount = 0.15f;

struct Binding {
    Key key;
    bool mouse;
};

/// The keyboard and mouse layout, by button.
constexpr std::array<Binding, kButtons> kBindings{{
    {Key::MouseLeft, true},
    {Key::MouseRight, true},
    {Key::R, false},
    {Key::Space, false},
    {Key::C, false},
    {Key::LeftShift, false},
    {Key::F, false},
    {Key::G, false},
    {Key::Digit1, false},
    {Key::Digit2, false},
    {Key::Digit3, false},
    {Key::Digit4, false},
    {Key::Q, false},
    {Key::Digit0, false},
}};

/// What touch controls hold: how many hold the button down, and the frame of its last press.
struct TouchButton {
    int holders = 0;
    std::int64_t pressFrame = -1;
};

std::array<TouchButton, kButtons> touchButtons;
Vec2 stick{0, 0};
Vec2 touchLook{0, 0};
// The frame that `touchLook` belongs to; in a later frame the sum is stale and counts as zero.
std::int64_t touchLookFrame = -1;
bool isTouchScreen = false;

int indexOf(Button button) {
    return static_cast<int>(button);
}

/// Keys are letters while a text field is being typed in, and the mouse belongs to the pointer while it is free.
bool counts(const Binding& binding) {
    return binding.mouse ? Input::cursorCaptured() : !Input::isTyping();
}

bool keyHeld(Button button) {
    const Binding& binding = kBindings[indexOf(button)];
    return counts(binding) && Input::held(binding.key);
}

bool keyPressed(Button button) {
    const Binding& binding = kBindings[indexOf(button)];
    return counts(binding) && Input::pressed(binding.key);
}

float axis(Key negative, Key positive) {
    if (Input::isTyping()) return 0;
    // Opposite keys held together cancel out: 1 - 1 = 0.
    return static_cast<float>(Input::held(positive)) - static_cast<float>(Input::held(negative));
}

}  // namespace

EnumNames<Button> fieldNames(Button) {
    return {{"Attack", Button::Attack},
            {"Zoom", Button::Zoom},
            {"Reload", Button::Reload},
            {"Jump", Button::Jump},
            {"Crouch", Button::Crouch},
            {"Run", Button::Run},
            {"Interact", Button::Interact},
            {"Throwable", Button::Throwable},
            {"SetWeapon1", Button::SetWeapon1},
            {"SetWeapon2", Button::SetWeapon2},
            {"SetWeapon3", Button::SetWeapon3},
            {"SetWeapon4", Button::SetWeapon4},
            {"SetPrevWeapon", Button::SetPrevWeapon},
            {"ClearWeapon", Button::ClearWeapon}};
}

bool Controls::held(Button button) {
    const TouchButton& touch = touchButtons[indexOf(button)];
    // The last term catches a tap whose release came in the same frame, when `holders` is already
    // back at 0.
    return keyHeld(button) || touch.holders > 0 || touch.pressFrame == Time::frame();
}

bool Controls::pressed(Button button) {
    return keyPressed(button) || touchButtons[indexOf(button)].pressFrame == Time::frame();
}

Vec2 Controls::move() {
    Vec2 keys{axis(Key::A, Key::D) + axis(Key::Left, Key::Right), axis(Key::S, Key::W) + axis(Key::Down, Key::Up)};
    // D and Right together add up to 2, so each axis is cut to 1 before the length is limited;
    // otherwise D, Right and W would steer off the diagonal. W and D give (1, 1), which becomes
    // about (0.71, 0.71).
    keys = glm::clamp(keys, Vec2(-1), Vec2(1));
    if (glm::length(keys) > 1) keys = glm::normalize(keys);
    const Vec2 sum = keys + stick;
    // Only a sum that is too long is shortened, so a stick pushed halfway keeps its 0.5.
    return glm::length(sum) > 1 ? glm::normalize(sum) : sum;
}

float Controls::leftTrigger() {
    return Input::isTyping() ? 0 : std::clamp(Input::axis(PadAxis::LeftTrigger), 0.f, 1.f);
}

Vec2 Controls::look() {
    Vec2 degrees = touchLookFrame == Time::frame() ? touchLook : Vec2(0, 0);
    if (Input::cursorCaptured()) degrees += Input::mouseDelta() * kDegreesPerCount;
    return degrees;
}

void Controls::press(Button button) {
    TouchButton& touch = touchButtons[indexOf(button)];
    // Only the first holder stamps the frame; a second finger on the same button prolongs the hold
    // without counting as a new press.
    if (touch.holders++ == 0) touch.pressFrame = Time::frame();
}

void Controls::release(Button button) {
    TouchButton& touch = touchButtons[indexOf(button)];
    // Controls still held during `releaseAll` send their release later. Without the floor the
    // count would fall to -1, and the next press would not find 0 and would go unnoticed.
    touch.holders = std::max(0, touch.holders - 1);
}

void Controls::setStick(Vec2 deflection) {
    stick = glm::length(deflection) > 1 ? glm::normalize(deflection) : deflection;
}

void Controls::addLook(Vec2 degrees) {
    // The first call in a frame drops the older sum, and further calls add to it: two of 2 degrees
    // make 4.
    if (touchLookFrame != Time::frame()) touchLook = {0, 0};
    touchLookFrame = Time::frame();
    touchLook += degrees;
}

void Controls::releaseAll() {
    for (TouchButton& touch : touchButtons) touch.holders = 0;
    stick = {0, 0};
    touchLook = {0, 0};
}

bool Controls::touchScreen() {
    return isTouchScreen;
}

void Controls::setTouchScreen(bool touch) {
    isTouchScreen = touch;
    if (!touch) releaseAll();
}

}  // namespace qv
