/*
 * Copies a run's figures out of the simulation into a plain result.
 */
#include "simulation/RunResult.h"

#include "simulation/Simulation.h"
#include "state/GameManager.h"

#include <algorithm>

namespace simulation {

RunResult resultOf(const Simulation& run)
{
    RunResult r;
    r.level = run.setup().level;
    r.outcome = run.outcome();
    r.score = run.score();
    // A timed-out run keeps its score, so the outcome must gate the stars.
    r.stars = run.outcome() == Outcome::Passed ? GameManager::GetStarsCount(run.score()) : 0;
    r.timeLeft = std::max(run.timeLeft(), 0);
    r.coins = run.coins();
    return r;
}

} // namespace simulation
