#pragma once

#include "engine/input/Keys.h"
#include "engine/platform/InputState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the player can do with a key or a pad button.
// clang-format off
enum class KeyAction : std::uint8_t {
    MenuUp, MenuDown, MenuLeft, MenuRight, MenuNext, MenuPrevious, MenuPress, Back,
    Accelerate, Brake, TiltUp, TiltDown, Restart, Pause, PreviousLevel, NextLevel, WholeLevel, Ghost,
    Help, Fullscreen,
    Count
};
// clang-format on

// Where an action means something: one input may serve one action of the menus and one of
// the driving scene (the arrows do), but never two of the same place.
enum class ActionPlace : std::uint8_t { Menus, Driving, Everywhere };

struct KeyActionInfo {
    const char* token;   // its name in settings files
    const char* english; // as the help screen and the settings show it
    const char* chinese;
    ActionPlace place;
    // The back key and fullscreen belong to the host and cannot be moved.
    bool remappable;
};

// The one table of which keys and pad buttons do what: defaults, lookups both ways, and a
// text form for settings files ("accelerate = Right, D, PadRT").
class KeyBindings {
public:
    static constexpr int kMaxInputs = 6;
    static constexpr int kActionCount = static_cast<int>(KeyAction::Count);

    static const KeyActionInfo& info(KeyAction action);
    static std::optional<KeyAction> actionFromToken(std::string_view token);

    // The bindings the game plays with (the defaults until settings change them).
    static KeyBindings& current();
    static KeyBindings defaults();

    std::span<const engine::InputCode> inputsOf(KeyAction action) const;
    // The action's inputs by the names players know, joined by commas, "-" for none; with a
    // device given, only that device's.
    std::string labelsOf(KeyAction action, std::optional<engine::InputCode::Device> only = std::nullopt) const;
    // Adds an input (kept once, at most kMaxInputs); false when full or not remappable.
    bool bind(KeyAction action, engine::InputCode input);
    void unbind(KeyAction action, engine::InputCode input);
    void clear(KeyAction action);
    void resetToDefaults() { *this = defaults(); }

    // Whether a press means this action. A binding without Shift takes the key with Shift
    // too, unless another binding asks for exactly that (Tab and Shift+Tab).
    bool matches(KeyAction action, engine::InputCode pressed) const;
    // Whether any input of the action is held now.
    bool held(KeyAction action, const engine::InputState& input) const;
    // The other actions of the same place (or everywhere) that input already does.
    std::span<const KeyAction> conflicts(KeyAction action, engine::InputCode input,
                                         std::array<KeyAction, kActionCount>& out) const;

    // "Right, D, PadRT"; an action with nothing bound gives "".
    std::string valueText(KeyAction action) const;
    // Reads a value written by valueText. False (the action unchanged) when any name is
    // unknown or there are too many.
    bool readValue(KeyAction action, std::string_view text);
    // Every action as "token = value" lines.
    std::string toText() const;

    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

private:
    struct Inputs {
        std::array<engine::InputCode, kMaxInputs> codes{};
        int count = 0;
        friend bool operator==(const Inputs& a, const Inputs& b)
        {
            return a.count == b.count && std::equal(a.codes.begin(), a.codes.begin() + a.count, b.codes.begin());
        }
    };
    bool shiftVariantBound(engine::InputCode pressed) const;

    std::array<Inputs, kActionCount> inputs_{};
};
