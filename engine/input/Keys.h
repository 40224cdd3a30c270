#pragma once

#include <cstdint>

namespace engine {

// The keys a game can bind, whatever the host's keyboard layer calls them. Letters and
// digits run in order, so a host can map its own contiguous ranges by arithmetic.
// clang-format off
enum class Key : std::uint8_t {
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Space, Enter, Tab, Escape, Backspace, PageUp, PageDown, Home, End, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Apostrophe, Comma, Period, Slash, Backslash, Grave,
    Count
};
// clang-format on

// Game-controller buttons in the common layout (South is A on an Xbox pad, cross on a
// PlayStation one). The last six are the triggers and the left stick's four directions
// taken as buttons, so that they can be bound like any other.
// clang-format off
enum class PadButton : std::uint8_t {
    South, East, West, North, LeftShoulder, RightShoulder, Start, Back, DpadLeft, DpadRight, DpadUp, DpadDown,
    LeftTrigger, RightTrigger, StickLeft, StickRight, StickUp, StickDown,
    Count
};
// clang-format on

// One key or one pad button: what a binding names and what a press reports.
struct InputCode {
    enum class Device : std::uint8_t { Keyboard, Pad };
    Device device = Device::Keyboard;
    std::uint8_t code = 0;
    // Keyboard only: the binding needs Shift held (Shift+Tab).
    bool shift = false;

    static constexpr InputCode key(Key k, bool withShift = false)
    {
        return {Device::Keyboard, static_cast<std::uint8_t>(k), withShift};
    }
    static constexpr InputCode pad(PadButton b) { return {Device::Pad, static_cast<std::uint8_t>(b), false}; }
    bool isKey() const { return device == Device::Keyboard; }
    Key asKey() const { return static_cast<Key>(code); }
    PadButton asButton() const { return static_cast<PadButton>(code); }
    friend constexpr bool operator==(const InputCode&, const InputCode&) = default;
};

// A key or button going down (or repeating while held, for keys).
struct KeyPress {
    InputCode input;
    bool repeat = false;
};

} // namespace engine
