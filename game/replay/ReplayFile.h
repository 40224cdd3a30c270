#pragma once

#include "replay/Replay.h"

#include <string>

namespace replay {

// Why a replay file could not be used, as one line for the player or the log; empty when
// it loaded.
struct LoadResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

LoadResult loadReplayFile(const std::string& path, Replay& out);
// Atomic: the old file, if any, stays whole when the write fails.
bool saveReplayFile(const std::string& path, const Replay& replay);

} // namespace replay
