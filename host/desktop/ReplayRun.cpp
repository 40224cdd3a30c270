/*
 * Checks that a replay file can be loaded and played, and plays one without a screen, turning the
 * result into an exit status.
 */
#include "ReplayRun.h"

#include "replay/Playback.h"
#include "replay/ReplayFile.h"

#include <cstdio>

bool loadPlayableReplay(const std::string& file, replay::Replay& run)
{
    const replay::LoadResult loaded = replay::loadReplayFile(file, run);
    // Only a run that loaded is asked whether it is playable; an empty reason means yes.
    std::string why = loaded.ok() ? replay::whyNotPlayable(run) : loaded.error;
    if (why.empty())
        return true;
    std::fprintf(stderr, "cragtrek: refusing the replay %s: %s\n", file.c_str(), why.c_str());
    return false;
}

int playReplayHeadless(const replay::Replay& run)
{
    const replay::PlaybackResult played = replay::playBack(run);
    simulation::printRunResult(played.line, stdout);
    if (played.reproduced)
        return 0;
    // The replay's own figures, to compare with the line just printed.
    std::fprintf(stderr,
                 "cragtrek: the replay diverged: it was recorded as outcome=%s score=%d time_left=%d coins=%d "
                 "in %u steps\n",
                 replay::outcomeName(run.outcome), run.score, run.timeLeft, run.coins, run.steps());
    return 1;
}
