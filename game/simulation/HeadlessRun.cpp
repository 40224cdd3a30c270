/*
 * Plays a run in one loop: the driver decides from the current state, its choice becomes the
 * step's controls, and the step makes the state that the next decision reads.
 */
#include "simulation/HeadlessRun.h"

#include "simulation/AutoDriver.h"
#include "simulation/Simulation.h"

namespace simulation {

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Passed:
        return "pass";
    case Outcome::Wrecked:
        return "wreck";
    // A run still Running here was cut off by its step limit.
    case Outcome::TimedOut:
    case Outcome::Running:
        break;
    }
    return "timeout";
}

void printRunResult(const RunResult& r, std::FILE* out)
{
    std::fprintf(out, "result level=%d outcome=%s score=%d stars=%d time_left=%d coins=%d\n", r.level,
                 outcomeName(r.outcome), r.score, r.stars, r.timeLeft, r.coins);
    std::fflush(out);
}

void driveToTheEnd(Simulation& run, int maxSteps, const DriverPlan& plan,
                   const std::function<void(const StepControls&)>& each)
{
    AutoDriver driver(run, plan);
    // Made once for the whole run, since it carries the last pedal and the tilt quantiser from
    // step to step.
    ChoiceControls controls;
    const bool touch = run.setup().steering == SteeringMode::Touch;
    for (int step = 0; step < maxSteps && !run.over(); ++step) {
        const StepControls applied = controls.controlsFor(driver.decide(), touch);
        // Calling an empty std::function would throw.
        if (each)
            each(applied);
        run.step(applied);
    }
}

} // namespace simulation
