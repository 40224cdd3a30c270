/*
 * Adds up a replay's steps and names its outcomes.
 */
#include "replay/Replay.h"

namespace replay {

std::uint32_t Replay::steps() const
{
    std::uint32_t total = 0;
    for (const ControlRun& run : runs)
        total += run.steps;
    return total;
}

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Pass:
        return "pass";
    case Outcome::Wreck:
        return "wreck";
    case Outcome::Timeout:
        return "timeout";
    case Outcome::Unfinished:
        break;
    }
    // Also reached by a value outside the enum, so the result is never null.
    return "unfinished";
}

} // namespace replay
