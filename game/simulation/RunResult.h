#pragma once

#include "levels/data/LevelCount.h"
#include "simulation/SimulationListener.h"

#include <cstdint>

namespace simulation {

class Simulation;

// How a run ended, as the result line and the result overlay report it: the run's own
// figures, handed on by the run that made them.
struct RunResult {
    int level = 0;
    Outcome outcome = Outcome::TimedOut;
    std::int32_t score = 0; // with a pass's bonus; a wreck scores 0
    std::int32_t stars = 0; // a pass's stars, else 0
    std::int32_t timeLeft = 0;
    std::int32_t coins = 0; // picked up in this run

    bool passed() const { return outcome == Outcome::Passed; }
    bool lastLevel() const { return level == levels::kLevelCount; }
};

RunResult resultOf(const Simulation& run);

} // namespace simulation
