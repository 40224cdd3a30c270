#pragma once

#include "simulation/StepControls.h"

#include <cstdint>

namespace replay {

// A step's controls as the word a replay keeps: the three pedal bits low, the pitch
// zigzag-coded above them. The replay's control stream models words by this layout.
std::uint32_t packControls(const simulation::StepControls& controls);
// Any word: bits a recorder never sets are ignored, a pitch out of range is clamped.
simulation::StepControls unpackControls(std::uint32_t word);

} // namespace replay
