/*
 * Maps actions to the keys and pad buttons that trigger them, and back. A constant table describes
 * each action, and a second one fills the default bindings, which players' settings can then
 * change through bind, unbind, clear or readValue. Each action has a fixed-size slot whose first
 * count entries are valid; lookups, labels and the settings text all read the slots through that
 * count. Actions marked as not remappable keep their inputs through all of these calls.
 */
#include "state/KeyBindings.h"

#include "engine/input/KeyNames.h"

#include <initializer_list>

using engine::InputCode;
using engine::Key;
using engine::PadButton;

namespace {

// Rows must stand in the order of KeyAction, since a row's position is used as the enum value.
// With two rows swapped, each action would get the other's token, names and place. The tokens are
// what settings text is matched against, so renaming one makes older settings unreadable for that
// action.
constexpr std::array<KeyActionInfo, KeyBindings::kActionCount> kActions = {{
    {"menu_up", "Menu up", "菜单上移", ActionPlace::Menus, true},
    {"menu_down", "Menu down", "菜单下移", ActionPlace::Menus, true},
    {"menu_left", "Menu left", "菜单左移", ActionPlace::Menus, true},
    {"menu_right", "Menu right", "菜单右移", ActionPlace::Menus, true},
    {"menu_next", "Next button", "下一个按钮", ActionPlace::Menus, true},
    {"menu_previous", "Previous button", "上一个按钮", ActionPlace::Menus, true},
    {"menu_press", "Press button", "按下按钮", ActionPlace::Menus, true},
    {"back", "Back", "返回", ActionPlace::Everywhere, false},
    {"accelerate", "Accelerate", "加速", ActionPlace::Driving, true},
    {"brake", "Brake / reverse", "刹车 / 倒车", ActionPlace::Driving, true},
    {"tilt_up", "Tip nose up", "车头抬起", ActionPlace::Driving, true},
    {"tilt_down", "Tip nose down", "车头压低", ActionPlace::Driving, true},
    {"restart", "Restart level", "重新开始", ActionPlace::Driving, true},
    {"pause", "Pause", "暂停", ActionPlace::Driving, true},
    {"previous_level", "Previous level", "上一关", ActionPlace::Driving, true},
    {"next_level", "Next level", "下一关", ActionPlace::Driving, true},
    {"whole_level", "Whole level (hold)", "查看全关卡（按住）", ActionPlace::Driving, true},
    {"ghost", "Show / hide ghost", "显示 / 隐藏幽灵", ActionPlace::Driving, true},
    {"help", "Keys help", "按键帮助", ActionPlace::Everywhere, true},
    {"fullscreen", "Fullscreen", "全屏", ActionPlace::Everywhere, false},
}};

constexpr InputCode key(Key k) { return InputCode::key(k); }
constexpr InputCode pad(PadButton b) { return InputCode::pad(b); }

struct Default {
    KeyAction action;
    std::initializer_list<InputCode> inputs;
};

// Rows name their action, so their order is free, but the order within a row is the order labels
// and settings text show. No row may exceed kMaxInputs. Up serves both MenuUp and TiltUp, which is
// allowed because menus and driving are different places.
const Default kDefaults[] = {
    {KeyAction::MenuUp, {key(Key::Up), key(Key::W), pad(PadButton::DpadUp), pad(PadButton::StickUp)}},
    {KeyAction::MenuDown, {key(Key::Down), key(Key::S), pad(PadButton::DpadDown), pad(PadButton::StickDown)}},
    {KeyAction::MenuLeft, {key(Key::Left), key(Key::A), pad(PadButton::DpadLeft), pad(PadButton::StickLeft)}},
    {KeyAction::MenuRight, {key(Key::Right), key(Key::D), pad(PadButton::DpadRight), pad(PadButton::StickRight)}},
    {KeyAction::MenuNext, {key(Key::Tab), pad(PadButton::RightShoulder)}},
    {KeyAction::MenuPrevious, {InputCode::key(Key::Tab, true), pad(PadButton::LeftShoulder)}},
    {KeyAction::MenuPress, {key(Key::Enter), key(Key::Space), pad(PadButton::South)}},
    {KeyAction::Back, {key(Key::Escape), key(Key::Backspace), pad(PadButton::East)}},
    {KeyAction::Accelerate, {key(Key::Right), key(Key::D), pad(PadButton::RightTrigger), pad(PadButton::DpadRight)}},
    {KeyAction::Brake, {key(Key::Left), key(Key::A), pad(PadButton::LeftTrigger), pad(PadButton::DpadLeft)}},
    {KeyAction::TiltUp, {key(Key::Up), key(Key::Q), pad(PadButton::DpadUp)}},
    {KeyAction::TiltDown, {key(Key::Down), key(Key::E), pad(PadButton::DpadDown)}},
    {KeyAction::Restart, {key(Key::R), pad(PadButton::North)}},
    {KeyAction::Pause, {key(Key::P), pad(PadButton::Start)}},
    {KeyAction::PreviousLevel, {key(Key::PageUp)}},
    {KeyAction::NextLevel, {key(Key::PageDown)}},
    {KeyAction::WholeLevel, {key(Key::V), pad(PadButton::LeftShoulder), pad(PadButton::RightShoulder)}},
    {KeyAction::Ghost, {key(Key::G), pad(PadButton::West)}},
    {KeyAction::Help, {key(Key::F1), pad(PadButton::Back)}},
    {KeyAction::Fullscreen, {key(Key::F11)}},
};

constexpr std::size_t index(KeyAction action) { return static_cast<std::size_t>(action); }

// Everywhere meets every place, while Menus and Driving do not meet each other.
bool overlaps(ActionPlace a, ActionPlace b)
{
    return a == b || a == ActionPlace::Everywhere || b == ActionPlace::Everywhere;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A carriage return is dropped at the end only, where text with Windows line endings leaves
    // it.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

const KeyActionInfo& KeyBindings::info(KeyAction action) { return kActions[index(action)]; }

// The match is exact, including case; an unknown token gives nullopt.
std::optional<KeyAction> KeyBindings::actionFromToken(std::string_view token)
{
    for (std::size_t i = 0; i < kActions.size(); ++i)
        if (token == kActions[i].token)
            return static_cast<KeyAction>(i);
    return std::nullopt;
}

KeyBindings& KeyBindings::current()
{
    // Starts as a copy of the defaults and is handed out by reference, so a change made by one
    // caller is seen by all.
    static KeyBindings bindings = defaults();
    return bindings;
}

KeyBindings KeyBindings::defaults()
{
    KeyBindings b;
    for (const Default& d : kDefaults) {
        Inputs& slot = b.inputs_[index(d.action)];
        // There is no check against kMaxInputs here; the longest default row has 4 inputs and a
        // slot holds 6.
        for (InputCode code : d.inputs)
            slot.codes[static_cast<std::size_t>(slot.count++)] = code;
    }
    return b;
}

std::span<const InputCode> KeyBindings::inputsOf(KeyAction action) const
{
    // The span looks into this object's slot: it must not outlive the object, and it does not
    // follow a later change of count.
    const Inputs& slot = inputs_[index(action)];
    return {slot.codes.data(), static_cast<std::size_t>(slot.count)};
}

std::string KeyBindings::labelsOf(KeyAction action, std::optional<InputCode::Device> only) const
{
    std::string text;
    for (InputCode code : inputsOf(action)) {
        // Skipped before the separator is added, so a filtered-out input leaves no stray comma.
        if (only && code.device != *only)
            continue;
        if (!text.empty())
            text += ", ";
        text += engine::inputLabel(code);
    }
    return text.empty() ? std::string("-") : text;
}

bool KeyBindings::bind(KeyAction action, InputCode input)
{
    if (!info(action).remappable)
        return false;
    Inputs& slot = inputs_[index(action)];
    const auto end = slot.codes.begin() + slot.count;
    // Looked for before the full check, so binding an input the action already has succeeds even
    // with 6 inputs.
    if (std::find(slot.codes.begin(), end, input) != end)
        return true;
    if (slot.count == kMaxInputs)
        return false;
    slot.codes[static_cast<std::size_t>(slot.count++)] = input;
    return true;
}

void KeyBindings::unbind(KeyAction action, InputCode input)
{
    if (!info(action).remappable)
        return;
    Inputs& slot = inputs_[index(action)];
    const auto end = slot.codes.begin() + slot.count;
    // The remaining inputs close up in their old order: taking D from Right, D, PadRT leaves
    // Right, PadRT and a count of 2. Entries past the count are leftovers, which is why comparing
    // slots stops at the count. An input that was not bound changes nothing.
    slot.count = static_cast<int>(std::remove(slot.codes.begin(), end, input) - slot.codes.begin());
}

void KeyBindings::clear(KeyAction action)
{
    if (info(action).remappable)
        inputs_[index(action)].count = 0;
}

// Searches the slots of all actions, whatever their place, so a Shift binding in the menus also
// counts while driving.
bool KeyBindings::shiftVariantBound(InputCode pressed) const
{
    for (const Inputs& slot : inputs_)
        for (int i = 0; i < slot.count; ++i)
            if (slot.codes[static_cast<std::size_t>(i)] == pressed)
                return true;
    return false;
}

bool KeyBindings::matches(KeyAction action, InputCode pressed) const
{
    for (InputCode bound : inputsOf(action)) {
        if (bound.device != pressed.device || bound.code != pressed.code)
            continue;
        if (bound.shift == pressed.shift)
            return true;
        // Reached with an unshifted binding only when Shift is down. Shift+Tab does not match
        // MenuNext's plain Tab, because MenuPrevious binds Shift+Tab itself; Shift+W still matches
        // MenuUp, as nothing binds it by default. A binding with Shift never accepts the key
        // without it.
        if (!bound.shift && !shiftVariantBound(pressed))
            return true;
    }
    return false;
}

// Asks about each input on its own; the Shift rule of matches is not applied here.
bool KeyBindings::held(KeyAction action, const engine::InputState& input) const
{
    for (InputCode bound : inputsOf(action))
        if (input.held(bound))
            return true;
    return false;
}

// The result is a view of the caller's out array, so out must live as long as it is used. The
// action itself is skipped, so the array can not overflow. With the defaults, asking for Pause and
// the R key gives Restart.
std::span<const KeyAction> KeyBindings::conflicts(KeyAction action, InputCode input,
                                                  std::array<KeyAction, kActionCount>& out) const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        const auto other = static_cast<KeyAction>(i);
        if (other == action || !overlaps(info(action).place, kActions[i].place))
            continue;
        const std::span<const InputCode> inputs = inputsOf(other);
        if (std::find(inputs.begin(), inputs.end(), input) != inputs.end())
            out[n++] = other;
    }
    return {out.data(), n};
}

std::string KeyBindings::valueText(KeyAction action) const
{
    std::string text;
    for (InputCode code : inputsOf(action)) {
        if (!text.empty())
            text += ", ";
        // Uses tokens instead of the labels shown to players, because readValue has to read them
        // back.
        text += engine::inputToken(code);
    }
    return text;
}

bool KeyBindings::readValue(KeyAction action, std::string_view text)
{
    // Collected apart and stored only at the end, so a failure halfway leaves the action as it
    // was. Empty text skips the loop and clears the action's inputs.
    Inputs read;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view token = trimmed(text.substr(0, comma));
        const std::optional<InputCode> code = engine::inputFromToken(token);
        // Once six different inputs are read, any further name fails, even a repeat of one of
        // them.
        if (!code || read.count == kMaxInputs)
            return false;
        // A repeated name is dropped, as in bind: "Right, D, Right" gives two inputs.
        if (std::find(read.codes.begin(), read.codes.begin() + read.count, *code) == read.codes.begin() + read.count)
            read.codes[static_cast<std::size_t>(read.count++)] = *code;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        // A comma promises another name, so "Right, D," is refused.
        if (trimmed(text).empty())
            return false;
    }
    // A fixed action accepts only the inputs it already has, in the same order. Text written by
    // toText therefore reads back without an error, while an attempt to move the back key returns
    // false.
    if (!info(action).remappable)
        return read == inputs_[index(action)];
    inputs_[index(action)] = read;
    return true;
}

std::string KeyBindings::toText() const
{
    std::string text;
    // Fixed actions are written too, and an action with no inputs gets an empty value, which
    // readValue takes as none.
    for (std::size_t i = 0; i < kActions.size(); ++i)
        text += std::string(kActions[i].token) + " = " + valueText(static_cast<KeyAction>(i)) + "\n";
    return text;
}
