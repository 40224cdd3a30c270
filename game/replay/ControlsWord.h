#pragma once

#include "simulation/StepControls.h"

#include <cstdint>

namespace replay {

// A step's controls as the word a replay keeps: pedal bits low, the pitch zigzag-coded
// above them, so that the common words (pedals alone, no pitch) take one byte.
std::uint32_t packControls(const simulation::StepControls& controls);
// Any word: bits a recorder never sets are ignored, a pitch out of range is clamped.
simulation::StepControls unpackControls(std::uint32_t word);

} // namespace replay
