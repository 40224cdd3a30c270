#include "simulation/RunPlanner.h"

#include "simulation/HeadlessRun.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace simulation {

namespace {

// A truck this near (metres) its furthest is where it was lost: one wedged on a drum or
// rocking against one may take long to be wrecked or to run out of time, and what lost it
// came before it got there.
constexpr float kLostNear = 3.0f;
// A retry must get this much further (metres) to count as getting past the loss.
constexpr float kFurther = 1.0f;
// How far back (steps) a retry starts taking the stretch another way, nearest first, and
// how long after the loss it keeps to it; a wait is a pause of its own length.
constexpr int kBacks[] = {120, 60, 240, 480};
constexpr int kPastTheLoss = 60;
constexpr int kWaitSteps = 90;
constexpr Approach kRetries[] = {Approach::Cautious,     Approach::Wait,       Approach::NoseDown,
                                 Approach::SteepLanding, Approach::QuickHands, Approach::Brisk};

struct Attempt {
    Outcome outcome = Outcome::Running;
    float furthest = -1e9f; // metres, the chassis' furthest
    int lossStep = 0;       // the first step it came within kLostNear of that
    bool passed() const { return outcome == Outcome::Passed; }
};

Attempt play(const RunSetup& setup, const DriverPlan& plan, const PlannerDef& def)
{
    Simulation run(setup);
    Attempt attempt;
    if (!run.truck())
        return attempt;
    // The step each whole metre was first reached.
    std::vector<int> reached(static_cast<std::size_t>(run.levelWidth() / kPointsPerMetre) + 2, -1);
    driveToTheEnd(run, def.maxSteps, plan, [&](const StepControls&) {
        const float x = run.truck()->body->GetPosition().x;
        attempt.furthest = std::max(attempt.furthest, x);
        const auto metre = static_cast<std::size_t>(std::clamp(x, 0.0f, static_cast<float>(reached.size() - 1)));
        for (std::size_t m = metre; m < reached.size() && reached[m] < 0; --m)
            reached[m] = run.steps();
    });
    attempt.outcome = run.outcome();
    const float near = std::max(0.0f, attempt.furthest - kLostNear);
    attempt.lossStep = reached[std::min(reached.size() - 1, static_cast<std::size_t>(near))];
    return attempt;
}

Stretch retryOf(int lossStep, int back, Approach approach)
{
    const int from = lossStep > back ? lossStep - back : 0;
    const int to = approach == Approach::Wait ? from + kWaitSteps : lossStep + kPastTheLoss;
    return {from, to, approach};
}

} // namespace

RunPlan planTheRun(const RunSetup& setup, const PlannerDef& def)
{
    RunPlan result;
    Attempt best = play(setup, result.plan, def);
    result.attempts = 1;
    result.firstOutcome = best.outcome;
    result.firstLossMetres = best.passed() ? 0.0f : best.furthest;
    while (!best.passed() && !result.plan.full() && result.attempts < def.maxAttempts) {
        DriverPlan bestPlan = result.plan;
        Attempt bestRetry = best;
        for (int back : kBacks) {
            for (Approach approach : kRetries) {
                if (bestRetry.passed() || result.attempts >= def.maxAttempts)
                    break;
                DriverPlan retry = result.plan;
                retry.add(retryOf(best.lossStep, back, approach));
                const Attempt attempt = play(setup, retry, def);
                ++result.attempts;
                if (attempt.passed() || attempt.furthest > bestRetry.furthest + kFurther) {
                    bestRetry = attempt;
                    bestPlan = retry;
                }
            }
        }
        // No retry got past it: the run as it stands is the best there is.
        if (bestPlan == result.plan)
            break;
        result.plan = bestPlan;
        best = bestRetry;
    }
    result.outcome = best.outcome;
    return result;
}

std::string describeRunPlan(const RunPlan& r)
{
    char text[128];
    std::snprintf(text, sizeof text, "plan first=%s@%.1f attempts=%d outcome=%s stretches=%d",
                  outcomeName(r.firstOutcome), static_cast<double>(r.firstLossMetres), r.attempts,
                  outcomeName(r.outcome), r.plan.size());
    std::string line = text;
    for (int i = 0; i < r.plan.size(); ++i) {
        std::snprintf(text, sizeof text, " %d-%d:%s", r.plan[i].fromStep, r.plan[i].toStep,
                      approachName(r.plan[i].approach));
        line += text;
    }
    return line;
}

} // namespace simulation
