#pragma once

#include "simulation/RunResult.h"
#include "state/GameManager.h"

#include <cstdint>

namespace fixture {

// A result as a run that ended so would report it, for an overlay shown without driving the
// run to that end.
inline simulation::RunResult runEnding(int level, simulation::Outcome outcome, std::int32_t score = 0,
                                       std::int32_t coins = 0)
{
    const bool passed = outcome == simulation::Outcome::Passed;
    return {.level = level,
            .outcome = outcome,
            .score = score,
            .stars = passed ? GameManager::GetStarsCount(score) : 0,
            .coins = coins};
}

} // namespace fixture
