#pragma once

#include "simulation/SimulationListener.h"

#include <cstdint>

namespace simulation {

// What a run leaves in the game's state and the profile, the same for a run on screen and a
// headless one. Nothing here saves: the caller does when the run's result is shown.
void recordCoins(std::int32_t coins);
void recordPass(int level, std::int32_t score);
void recordFailure(Outcome outcome);

} // namespace simulation
