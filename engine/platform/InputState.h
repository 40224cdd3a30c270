#pragma once

#include "engine/input/Keys.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Keyboard and game-controller state as the host sees it this frame, for games that map
// keys and sticks to their own controls. Analogue values already have their dead zones
// removed: sticks -1..1, triggers 0..1, exactly 0 inside the dead zone.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct InputState {
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons{};
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    bool controllerConnected = false;

    bool key(Key k) const { return keys[static_cast<std::size_t>(k)]; }
    bool button(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float axis(PadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    void setKey(Key k, bool down) { keys[static_cast<std::size_t>(k)] = down; }
    void setButton(PadButton b, bool down) { buttons[static_cast<std::size_t>(b)] = down; }
    void setAxis(PadAxis a, float value) { axes[static_cast<std::size_t>(a)] = value; }
    bool shiftHeld() const { return key(Key::LeftShift) || key(Key::RightShift); }
    // Whether what a binding names is held now.
    bool held(InputCode code) const
    {
        if (!code.isKey())
            return button(code.asButton());
        return key(code.asKey()) && (!code.shift || shiftHeld());
    }
};

// How far a trigger or the stick must go before it counts as its button, and how far back
// before it lets go again (so a stick resting near the mark does not chatter).
constexpr float kAxisButtonDown = 0.5f;
constexpr float kAxisButtonUp = 0.35f;

// Stick and trigger dead zones: values inside come out 0, the rest is rescaled to stay
// continuous (a stick just outside the zone gives a small value, not a jump).
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.1f;

constexpr float applyDeadZone(float value, float zone)
{
    const float magnitude = value < 0 ? -value : value;
    if (magnitude <= zone)
        return 0.0f;
    const float scaled = (magnitude - zone) / (1.0f - zone);
    const float clamped = scaled > 1.0f ? 1.0f : scaled;
    return value < 0 ? -clamped : clamped;
}

} // namespace engine
