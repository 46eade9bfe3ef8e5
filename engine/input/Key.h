#pragma once

#include <optional>
#include <string>

namespace qv {

/// Keys by their place on the keyboard (the USB usage numbers), so that WASD lies alike in every layout, and the
/// mouse's buttons after them.
// clang-format off
enum class Key {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Return, Escape, Backspace, Tab, Space,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home = 74, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
    KeypadEnter = 88,
    LeftControl = 224, LeftShift, LeftAlt,
    RightControl = 228, RightShift, RightAlt,
    MouseLeft = 512, MouseMiddle, MouseRight,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::MouseRight) + 1;

/// By the window system's name for it, such as "W", "Space" or "Left Shift".
std::optional<Key> keyNamed(const std::string& name);

}  // namespace qv
