/*
 * Turns a run's per-step controls into runs of equal packed words and back. The recorder takes
 * start, then record for each step, then stop; the player walks the same list with an index and a
 * count within the current run.
 */
#include "replay/RunRecorder.h"

#include "replay/ControlsWord.h"
#include "replay/ReplayCodec.h"
#include "replay/RunSetupOf.h"

#include "simulation/Simulation.h"

namespace replay {

void RunRecorder::start(const simulation::Simulation& run)
{
    replay_ = replayOf(run.setup());
    // Comes after the assignment, which replaces runs and its capacity; at worst each step is its
    // own run.
    replay_.runs.reserve(kMaxSteps);
    steps_ = 0;
    recording_ = true;
}

void RunRecorder::record(const simulation::StepControls& controls)
{
    if (!recording_ || steps_ >= kMaxSteps)
        return;
    const std::uint32_t word = packControls(controls);
    // Steps A, A, B become {2, A}, {1, B}.
    if (!replay_.runs.empty() && replay_.runs.back().controls == word)
        ++replay_.runs.back().steps;
    else
        replay_.runs.push_back({1, word});
    ++steps_;
}

void RunRecorder::stop(const simulation::Simulation& run)
{
    if (!recording_)
        return;
    recording_ = false;
    replay_.outcome = outcomeOf(run.outcome());
    replay_.timeLeft = run.timeLeft();
    replay_.score = run.score();
    replay_.coins = run.coins();
}

bool RunPlayer::next(simulation::StepControls& controls)
{
    const std::vector<ControlRun>& runs = replay_->runs;
    if (run_ >= runs.size())
        return false;
    controls = unpackControls(runs[run_].controls);
    if (++stepInRun_ >= runs[run_].steps) {
        ++run_;
        stepInRun_ = 0;
    }
    return true;
}

bool RunPlayer::done() const { return run_ >= replay_->runs.size(); }

} // namespace replay
