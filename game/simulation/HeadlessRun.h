#pragma once

#include "simulation/DriverPlan.h"
#include "simulation/RunResult.h"
#include "simulation/StepControls.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace simulation {

class Simulation;

// "pass", "wreck" or "timeout" (a run cut off before its end counts as a time out).
const char* outcomeName(Outcome outcome);
// "result level=N outcome=pass|wreck|timeout score=S stars=K time_left=T coins=C"
void printRunResult(const RunResult& result, std::FILE* out);

// Plays the run with the built-in driver (following its plan) until it ends or maxSteps have
// gone, exactly as the driver plays it on screen; no scene node is made.
// each, when given, sees the controls of every step before it is taken (a recorder).
void driveToTheEnd(Simulation& run, int maxSteps, const DriverPlan& plan = {},
                   const std::function<void(const StepControls&)>& each = {});

} // namespace simulation
