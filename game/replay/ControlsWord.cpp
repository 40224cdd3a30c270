/*
 * Converts between a step's controls and one 32-bit word, using zigzag so that small pitches of
 * either sign give small words.
 */
#include "replay/ControlsWord.h"

#include <limits>

namespace replay {
namespace {

constexpr std::uint32_t kBrake = 1u;
constexpr std::uint32_t kAccel = 2u;
constexpr std::uint32_t kPressed = 4u;
constexpr int kPitchShift = 3;

} // namespace

std::uint32_t packControls(const simulation::StepControls& c)
{
    const std::int32_t pitch = c.pitch;
    // Pitch -3 becomes 2 << 1 | 1 = 5; with only the brake on, the word is 5 << 3 | 1 = 41. Adding
    // one before negating gives -1 the code 1 and leaves no second zero.
    const std::uint32_t zigzag =
        pitch >= 0 ? static_cast<std::uint32_t>(pitch) << 1 : (static_cast<std::uint32_t>(-(pitch + 1)) << 1) | 1u;
    return (c.brake ? kBrake : 0u) | (c.accel ? kAccel : 0u) | (c.pressed ? kPressed : 0u) | zigzag << kPitchShift;
}

simulation::StepControls unpackControls(std::uint32_t word)
{
    simulation::StepControls c;
    c.brake = (word & kBrake) != 0;
    c.accel = (word & kAccel) != 0;
    c.pressed = (word & kPressed) != 0;
    const std::uint32_t zigzag = word >> kPitchShift;
    const std::int64_t magnitude = static_cast<std::int64_t>(zigzag >> 1);
    std::int64_t pitch = (zigzag & 1u) ? -magnitude - 1 : magnitude;
    constexpr std::int64_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int16_t>::max();
    // The word has room for 29 bits of pitch, so clamping must come before the cast to 16 bits.
    pitch = pitch < kMin ? kMin : (pitch > kMax ? kMax : pitch);
    c.pitch = static_cast<std::int16_t>(pitch);
    return c;
}

} // namespace replay
