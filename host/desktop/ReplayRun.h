#pragma once

#include <string>

namespace replay {
struct Replay;
}

// --replay FILE. Status 2, with one line on stderr, for a file that can not be played.
constexpr int kReplayRefused = 2;
// Reads a replay the game can play today into run; false (and the line) otherwise.
bool loadPlayableReplay(const std::string& file, replay::Replay& run);
// Plays it without a screen as fast as it goes and prints its result line: status 0 when
// it reproduced the recorded outcome and figures, 1 when it diverged.
int playReplayHeadless(const replay::Replay& run);
