/*
 * Replays a run by feeding its recorded steps to a fresh simulation and comparing the end with the
 * recording. The content hash check is separate: playBack does not make it, so a caller who wants
 * the reason for a mismatch asks whyNotPlayable.
 */
#include "replay/Playback.h"

#include "replay/RunFingerprint.h"
#include "replay/RunRecorder.h"
#include "replay/RunSetupOf.h"

#include "simulation/Simulation.h"

namespace replay {

std::string whyNotPlayable(const Replay& replay)
{
    if (replay.contentHash != runContentHash(replay))
        return "level " + std::to_string(replay.level) +
               " or the physics changed since this run was recorded (content hash differs)";
    return {};
}

PlaybackResult playBack(const Replay& replay)
{
    // The simulation starts from the set-up stored in the replay, not from the current player's.
    simulation::Simulation run(setupOf(replay));
    RunPlayer player(replay);
    simulation::StepControls controls;
    // A run that ends before its recorded steps are used up has diverged already.
    while (!run.over() && player.next(controls))
        run.step(controls);
    PlaybackResult result;
    result.outcome = outcomeOf(run.outcome());
    result.timeLeft = run.timeLeft();
    result.score = run.score();
    result.coins = run.coins();
    result.steps = static_cast<std::uint32_t>(run.steps());
    result.line = simulation::resultOf(run);
    // Figures must match exactly, and the step count too, since a diverged run could still end on
    // the same score.
    result.reproduced = result.outcome == replay.outcome && result.timeLeft == replay.timeLeft &&
                        result.score == replay.score && result.coins == replay.coins && player.done() &&
                        result.steps == replay.steps();
    return result;
}

} // namespace replay
