/*
 * Holds the last pitch until a reading moves far enough.
 */
#include "simulation/TiltQuantiser.h"

#include "simulation/StepControls.h"

#include <cmath>

namespace simulation {

std::int16_t TiltQuantiser::pitchOf(double accelerometerX)
{
    const float fullPitches = static_cast<float>(-accelerometerX / kFullTilt);
    const std::int16_t rounded = quantisePitch(fullPitches);
    const float units = fullPitches * static_cast<float>(StepControls::kPitchUnit);
    // With a band of 0.5 and pitch_ at 10, 10.9 units keep 10 and 11 units give 11.
    if (rounded == 0 || std::fabs(units - static_cast<float>(pitch_)) >= 0.5f + band_)
        pitch_ = rounded;
    return pitch_;
}

} // namespace simulation
