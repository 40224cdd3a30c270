#pragma once

#include "simulation/DriverPlan.h"
#include "simulation/RunSetup.h"
#include "simulation/SimulationListener.h"

#include <string>

namespace simulation {

// How hard the driver tries before it settles for what it has: every retry is a whole run
// from the start, so the budget is a count of runs (never a time: every build and CPU
// learns the same plan).
struct PlannerDef {
    int maxAttempts = 40; // runs played, the first included
    int maxSteps = 100 * 60;
};

// What the retries came to.
struct RunPlan {
    DriverPlan plan;
    Outcome firstOutcome = Outcome::Running; // the everyday driver's, on its first attempt
    float firstLossMetres = 0.0f;            // where that one was lost (0 for a pass)
    Outcome outcome = Outcome::Running;      // with the plan
    int attempts = 0;
};

// Plays the run of a setup as the built-in driver would, headless, and where it is lost
// (wrecked, or making no more headway) retries it, as a player does: a stretch before the
// loss is taken another way, a few seconds back and in each of the approaches, and the
// first retry that passes is kept, or else the one that got furthest, and the driver goes
// on from where that one was lost. Runs are deterministic, so the real run played with the
// plan is the retry that was kept.
RunPlan planTheRun(const RunSetup& setup, const PlannerDef& def = {});

// "plan first=wreck@123.4 attempts=N outcome=pass stretches=K FROM-TO:approach ...", steps
// and metres: what the driver learnt, for the sweep tools and drivertrace.
std::string describeRunPlan(const RunPlan& plan);

} // namespace simulation
