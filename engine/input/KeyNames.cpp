/*
 * Translates between InputCode values and text using two constant tables, one for keys and one for
 * pad buttons. The numeric code is the index into the table chosen by the device, so writing a
 * name is a direct lookup and reading a token is a linear search that returns the index. Shift is
 * not in the tables: it is a prefix added or stripped around the lookup.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {

// The token is what inputFromToken matches, while the label is only output. Changing a label is
// harmless to stored tokens; changing a token stops old ones from being read.
struct Name {
    const char* token;
    const char* label;
};

// clang-format off
constexpr std::array<Name, static_cast<std::size_t>(Key::Count)> kKeyNames = {{
    {"Left", "Left"}, {"Right", "Right"}, {"Up", "Up"}, {"Down", "Down"},
    {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"E", "E"}, {"F", "F"}, {"G", "G"}, {"H", "H"}, {"I", "I"},
    {"J", "J"}, {"K", "K"}, {"L", "L"}, {"M", "M"}, {"N", "N"}, {"O", "O"}, {"P", "P"}, {"Q", "Q"}, {"R", "R"},
    {"S", "S"}, {"T", "T"}, {"U", "U"}, {"V", "V"}, {"W", "W"}, {"X", "X"}, {"Y", "Y"}, {"Z", "Z"},
    {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"},
    {"0", "0"},
    {"Space", "Space"}, {"Enter", "Enter"}, {"Tab", "Tab"}, {"Escape", "Esc"}, {"Backspace", "Backspace"},
    {"PageUp", "Page Up"}, {"PageDown", "Page Down"}, {"Home", "Home"}, {"End", "End"}, {"Insert", "Insert"},
    {"Delete", "Delete"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"}, {"F7", "F7"},
    {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F11", "F11"}, {"F12", "F12"},
    {"LeftShift", "Left Shift"}, {"RightShift", "Right Shift"}, {"LeftCtrl", "Left Ctrl"},
    {"RightCtrl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
    {"Minus", "-"}, {"Equals", "="}, {"LeftBracket", "["}, {"RightBracket", "]"}, {"Semicolon", ";"},
    {"Apostrophe", "'"}, {"Comma", ","}, {"Period", "."}, {"Slash", "/"}, {"Backslash", "\\"}, {"Grave", "`"},
}};

// Rows must stay in PadButton order, as the key rows must in Key order: index 12 is LeftTrigger
// and so "PadLT". A surplus row does not compile, but a missing one leaves null pointers at the
// end, which find must not compare.
constexpr std::array<Name, static_cast<std::size_t>(PadButton::Count)> kPadNames = {{
    {"PadA", "Pad A"}, {"PadB", "Pad B"}, {"PadX", "Pad X"}, {"PadY", "Pad Y"},
    {"PadLB", "Pad LB"}, {"PadRB", "Pad RB"}, {"PadStart", "Pad Start"}, {"PadBack", "Pad Back"},
    {"PadDpadLeft", "D-pad Left"}, {"PadDpadRight", "D-pad Right"}, {"PadDpadUp", "D-pad Up"},
    {"PadDpadDown", "D-pad Down"}, {"PadLT", "Pad LT"}, {"PadRT", "Pad RT"},
    {"PadStickLeft", "Stick Left"}, {"PadStickRight", "Stick Right"}, {"PadStickUp", "Stick Up"},
    {"PadStickDown", "Stick Down"},
}};
// clang-format on

constexpr std::string_view kShift = "Shift+";

// Returns null when the code is outside its table, as Count itself is; the callers turn that into
// an empty string.
const Name* nameOf(InputCode code)
{
    if (code.isKey())
        return code.code < kKeyNames.size() ? &kKeyNames[code.code] : nullptr;
    return code.code < kPadNames.size() ? &kPadNames[code.code] : nullptr;
}

// The match is exact and case-sensitive. The index fits in a uint8_t because both enums have that
// underlying type.
template <std::size_t N>
std::optional<std::uint8_t> find(const std::array<Name, N>& names, std::string_view token)
{
    for (std::size_t i = 0; i < N; ++i)
        if (token == names[i].token)
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

} // namespace

std::string inputToken(InputCode code)
{
    const Name* name = nameOf(code);
    if (!name)
        return {};
    return (code.shift ? std::string(kShift) : std::string()) + name->token;
}

std::string inputLabel(InputCode code)
{
    const Name* name = nameOf(code);
    if (!name)
        return {};
    return (code.shift ? std::string(kShift) : std::string()) + name->label;
}

// "Shift+Tab" loses its prefix, "Tab" is found among the keys, and the result carries shift =
// true. "Shift+PadA" gives nullopt, since Shift applies to keys only, and so does a bare "Shift+",
// whose remainder matches no token.
std::optional<InputCode> inputFromToken(std::string_view token)
{
    const bool shift = token.starts_with(kShift);
    if (shift)
        token.remove_prefix(kShift.size());
    if (const auto key = find(kKeyNames, token))
        return InputCode{InputCode::Device::Keyboard, *key, shift};
    if (const auto button = find(kPadNames, token); button && !shift)
        return InputCode::pad(static_cast<PadButton>(*button));
    return std::nullopt;
}

} // namespace engine
