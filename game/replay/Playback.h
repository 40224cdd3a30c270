#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <cstdio>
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
};

// Why today's game can not play a replay (its level or physics changed since), or empty.
std::string whyNotPlayable(const Replay& replay);
// Plays every recorded step in a simulation of its own, as fast as it goes. The level's
// images must be reachable (the simulation sizes bodies by them).
PlaybackResult playBack(const Replay& replay);

// "result level=N outcome=pass|wreck|timeout score=S stars=K time_left=T coins=C", the line
// every headless run ends with.
void printResultLine(std::FILE* out, int level, Outcome outcome, std::int32_t score, std::int32_t timeLeft,
                     std::int32_t coins);

} // namespace replay
