/*
 * Rounds a pitch to whole units, clamped evenly to 32767 either way.
 */
#include "simulation/StepControls.h"

#include <cmath>
#include <limits>

namespace simulation {

std::int16_t quantisePitch(float fullPitches)
{
    constexpr float kLimit = std::numeric_limits<std::int16_t>::max();
    const float units = std::round(fullPitches * static_cast<float>(StepControls::kPitchUnit));
    // The negated test also catches NaN, which comes out as 0.
    if (!(units > -kLimit))
        return units < 0.0f ? static_cast<std::int16_t>(-kLimit) : 0;
    return static_cast<std::int16_t>(units < kLimit ? units : kLimit);
}

} // namespace simulation
