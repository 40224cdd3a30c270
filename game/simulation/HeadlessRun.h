#pragma once

#include "simulation/SimulationListener.h"
#include "simulation/StepControls.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace simulation {

class Simulation;

// How a run ended, as the result line reports it.
struct RunResult {
    int level = 0;
    Outcome outcome = Outcome::TimedOut;
    std::int32_t score = 0;
    std::int32_t stars = 0;  // a pass's stars, else 0
    std::int32_t timeLeft = 0;
    std::int32_t coins = 0;
};

RunResult resultOf(const Simulation& run);
// "pass", "wreck" or "timeout" (a run cut off before its end counts as a time out).
const char* outcomeName(Outcome outcome);
// "result level=N outcome=pass|wreck|timeout score=S stars=K time_left=T coins=C"
void printRunResult(const RunResult& result, std::FILE* out);

// Plays the run with the built-in driver until it ends or maxSteps have gone, exactly as the
// driver plays it on screen; no scene node is made.
// each, when given, sees the controls of every step before it is taken (a recorder).
void driveToTheEnd(Simulation& run, int maxSteps, const std::function<void(const StepControls&)>& each = {});

} // namespace simulation
