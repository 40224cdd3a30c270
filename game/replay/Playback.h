#pragma once

#include "replay/Replay.h"
#include "simulation/HeadlessRun.h"

#include <cstdint>
#include <string>

namespace replay {

// How a replay played back without a screen ended.
struct PlaybackResult {
    Outcome outcome = Outcome::Unfinished;
    std::int32_t timeLeft = 0;
    std::int32_t score = 0;
    std::int32_t coins = 0;
    std::uint32_t steps = 0;
    // The outcome and every figure are the recorded ones.
    bool reproduced = false;
    // As the result line of a headless run reports it.
    simulation::RunResult line;
};

// Why today's game can not play a replay (its level or physics changed since), or empty.
std::string whyNotPlayable(const Replay& replay);
// Plays every recorded step in a simulation of its own, as fast as it goes. The level's
// images must be reachable (the simulation sizes bodies by them).
PlaybackResult playBack(const Replay& replay);

} // namespace replay
